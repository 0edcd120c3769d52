#pragma once
// The immediate-mode GUI pass for test panels: behaviours' onGui runs inside an ImGui frame. With
// a window, the window runs that frame; without one, HeadlessGui does, so panels lay themselves
// out in tests and bot runs just the same.
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/subsystem.h"

struct ImGuiContext;

namespace ui {

// A context with the window's DejaVu faces in a built atlas (ImGui's own font if DejaVu is
// missing, logged), io.DisplaySize from engine::Screen; NewFrame at render, before the engine's
// GUI pass, and EndFrame at the end of the frame.
class HeadlessGui : public engine::Subsystem {
 public:
  HeadlessGui();  // its context becomes current
  ~HeadlessGui() override;
  HeadlessGui(const HeadlessGui&) = delete;
  HeadlessGui& operator=(const HeadlessGui&) = delete;

  void render(engine::Engine& engine) override;
  void endOfFrame(engine::Engine& engine) override;

 private:
  ImGuiContext* context_;
  ImGuiContext* previous_;
  bool inFrame_ = false;
};

struct GuiRect {
  float x = 0.f, y = 0.f, width = 0.f, height = 0.f;  // screen pixels from the top-left corner
};

// Inside onGui: a button at `rect` with its label at `fontSize` pixels (0: the font's own size);
// true when it was clicked in this pass. Outside a GUI pass: false, logged once.
bool guiButton(std::string_view label, const GuiRect& rect, float fontSize = 0.f);
// For tests and the autopilot: the next guiButton with this label, in the current or the next
// GUI pass, reports a click; dropped (logged) if none is drawn by then.
void clickGuiButton(std::string label);
std::vector<std::string> guiButtonsShown();  // labels of the latest pass's guiButtons, in order
// The label of the latest pass's topmost guiButton under `point` (screen pixels, origin
// bottom-left, as pointers are), if any. Pointers give such a press to the panel, never to the
// scene's UI below it.
std::optional<std::string> guiButtonAt(glm::vec2 point);
std::optional<glm::vec2> guiButtonCentre(std::string_view label);  // the same pixels; first drawn

}  // namespace ui
