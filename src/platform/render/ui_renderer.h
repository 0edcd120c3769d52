#pragma once
// Draws ImGui's draw data (the UI and the overlays) with GL objects made once: one program, one
// vertex array, and kept vertex and index buffers refilled each frame. All the frame's lists go
// up in one upload, and neighbouring commands with the same texture and clip rectangle become
// one draw call. A software rasteriser pays per draw call and per buffer given new storage, and
// per pixel for each texture lookup: large stretches of plain shapes (backdrops, dimming, panels)
// draw without one, and triangles with no alpha at all are left out.
#include "platform/render/gl.h"

#include <imgui.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/stream_buffer.h"

namespace render {

class UiRenderer {
 public:
  UiRenderer() = default;
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  bool init(std::string* error);
  // Into the bound framebuffer, `scale` of its pixels to a list unit (a scaled screenshot).
  // Leaves blending and the scissor test off.
  void draw(const ImDrawData& data, float scale);
  int lastDrawCalls() const { return drawCalls_; }
  int lastSolidDrawCalls() const { return solidDrawCalls_; }

 private:
  struct Run {
    const ImDrawList* list = nullptr;
    const ImDrawCmd* callback = nullptr;  // a command that is a callback, not triangles
    ImTextureID texture = nullptr;
    ImVec4 clip;  // framebuffer pixels, origin top-left
    unsigned first = 0, count = 0;
    bool solid = false;  // only the atlas's white pixel: drawn without the texture
    ImVec4 clearColor;   // a clear's colour, with the full-screen rectangles right after it
  };
  void gather(const ImDrawData& data, float scale, int fbWidth, int fbHeight);
  void addRun(Run run, float pixels);
  void setState(const ImDrawData& data, int fbWidth, int fbHeight);

  GLuint program_ = 0, solidProgram_ = 0, vao_ = 0;
  GLint projection_ = -1, solidProjection_ = -1, texture_ = -1;
  bool solidBound_ = false;
  StreamBuffer vertices_, indices_;
  std::vector<ImDrawVert> vtx_;  // kept: refilled each frame
  std::vector<GLuint> idx_;
  std::vector<Run> runs_;
  int drawCalls_ = 0, solidDrawCalls_ = 0;
};

// Put into a draw list with ImDrawList::AddCallback (the colour as the user data): fills the
// whole framebuffer with an opaque colour. What was drawn before it is covered, and is skipped.
void uiClearCallback(const ImDrawList* list, const ImDrawCmd* cmd);
inline void addUiClear(ImDrawList& list, ImU32 opaqueColor) {
  list.AddCallback(uiClearCallback,
                   reinterpret_cast<void*>(static_cast<std::uintptr_t>(opaqueColor)));
}

}  // namespace render
