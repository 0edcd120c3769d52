/*
 * Turns a frame of ImGui draw lists into a short list of runs and replays them through OpenGL. In
 * draw(), gather() copies the vertices and the surviving indices into shared arrays while addRun()
 * merges neighbours; setState() then prepares GL, both arrays are uploaded, and the runs are drawn
 * in order. What a full clear covers is dropped early, and plain full-screen rectangles right
 * after it are folded into its colour. init() has to succeed first, with the GL context current.
 * Runs point into the caller's draw data, so they are good only during that draw() call.
 */
#include "platform/render/ui_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "platform/render/gl_program.h"

namespace render {
namespace {

const char* const kVertex = R"(
uniform mat4 uProjection;
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

const char* const kFragment = R"(
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  fragColor = vColor * texture(uTexture, vUv);
}
)";

// For shapes that sample only the atlas's white pixel: the same colour without the lookup.
const char* const kSolidFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  fragColor = vColor;
}
)";

// A stretch of solid triangles covering at least this many pixels gets its own draw: below it,
// the draw call costs a software rasteriser more than the texture lookups it saves.
constexpr float kSolidRunPixels = 64.f * 1024.f;

GLuint glTexture(ImTextureID id) {
  return static_cast<GLuint>(reinterpret_cast<std::intptr_t>(id));
}

// The callback's user data is the packed colour itself, not an address, so it is cast back and
// must not be dereferenced.
ImVec4 clearColour(const ImDrawCmd& cmd) {
  return ImGui::ColorConvertU32ToFloat4(
      static_cast<ImU32>(reinterpret_cast<std::uintptr_t>(cmd.UserCallbackData)));
}

void clearTo(const ImVec4& c) {
  // glClear obeys the scissor rectangle, so the test goes off to reach the whole framebuffer and
  // comes back on for the runs that follow.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(c.x, c.y, c.z, 1.f);
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_SCISSOR_TEST);
}

float triangleArea(ImVec2 a, ImVec2 b, ImVec2 c) {
  return std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
}

// Whether the two triangles at `idx` are one rectangle of one colour over the whole framebuffer
// (in framebuffer pixels after `origin` and `scale`).
bool fillsScreen(const ImDrawVert* v, const ImDrawIdx* idx, ImVec2 origin, float scale, int fbWidth,
                 int fbHeight) {
  const ImDrawVert& first = v[idx[0]];
  float x0 = first.pos.x, y0 = first.pos.y, x1 = x0, y1 = y0;
  for (int i = 0; i < 6; ++i) {
    const ImDrawVert& p = v[idx[i]];
    // One shared UV lets the caller test a single vertex for the white pixel; differing colours
    // would be a gradient, which no clear colour can stand for.
    if (p.col != first.col || p.uv.x != first.uv.x || p.uv.y != first.uv.y) return false;
    x0 = std::min(x0, p.pos.x), y0 = std::min(y0, p.pos.y);
    x1 = std::max(x1, p.pos.x), y1 = std::max(y1, p.pos.y);
  }
  float area = 0.f;
  for (int i = 0; i < 6; ++i) {
    const ImDrawVert& p = v[idx[i]];
    if ((p.pos.x != x0 && p.pos.x != x1) || (p.pos.y != y0 && p.pos.y != y1)) return false;
    // A 1920x1080 quad gives 1036800 for each half, 2073600 together, which matches its bounding
    // box; the 0.999 below leaves room for float rounding.
    if (i % 3 == 2) area += triangleArea(v[idx[i - 2]].pos, v[idx[i - 1]].pos, p.pos);
  }
  // Corners only, and together as large as the rectangle: its two halves, no gap.
  return area >= (x1 - x0) * (y1 - y0) * 0.999f && (x0 - origin.x) * scale <= 0.f &&
         (y0 - origin.y) * scale <= 0.f && (x1 - origin.x) * scale >= float(fbWidth) &&
         (y1 - origin.y) * scale >= float(fbHeight);
}

}  // namespace

// The address doubles as a marker: gather() and draw() compare against it, and draw() clears with
// the run's blended colour instead of calling this, which knows just the command's own colour.
void uiClearCallback(const ImDrawList*, const ImDrawCmd* cmd) {
  clearTo(clearColour(*cmd));
}

UiRenderer::~UiRenderer() {
  for (GLuint p : {program_, solidProgram_})
    if (p) glDeleteProgram(p);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool UiRenderer::init(std::string* error) {
  program_ = gl::buildProgram("ui", kVertex, kFragment, error);
  solidProgram_ = gl::buildProgram("ui solid", kVertex, kSolidFragment, error);
  if (!program_ || !solidProgram_) return false;
  projection_ = glGetUniformLocation(program_, "uProjection");
  solidProjection_ = glGetUniformLocation(solidProgram_, "uProjection");
  texture_ = glGetUniformLocation(program_, "uTexture");
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  // Empty fills, so that the buffers are bound before the pointers below record them. draw() does
  // not set the pointers again, so the vertex buffer must keep its GL name.
  vertices_.fill(GL_ARRAY_BUFFER, nullptr, 0);
  indices_.fill(GL_ELEMENT_ARRAY_BUFFER, nullptr, 0);  // the vertex array keeps this binding
  const auto stride = static_cast<GLsizei>(sizeof(ImDrawVert));
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
  // Normalised, so a colour byte of 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
  glBindVertexArray(0);
  return true;
}

// One vertex and one index array for the whole frame, indices rebased onto it (so no base-vertex
// draws, which WebGL2 lacks); runs from the last full clear on.
void UiRenderer::gather(const ImDrawData& data, float scale, int fbWidth, int fbHeight) {
  vtx_.clear();
  idx_.clear();
  runs_.clear();
  const ImVec2 origin = data.DisplayPos;
  // Shapes take their colour from the font atlas's white pixel.
  const ImFontAtlas* atlas = ImGui::GetCurrentContext() ? ImGui::GetIO().Fonts : nullptr;
  const ImTextureID atlasId = atlas ? atlas->TexID : nullptr;
  const ImVec2 white = atlas ? atlas->TexUvWhitePixel : ImVec2(-1.f, -1.f);
  bool openClear = false;  // the last run is a clear, with nothing drawn over it yet
  for (int l = 0; l < data.CmdListsCount; ++l) {
    const ImDrawList& list = *data.CmdLists[l];
    const auto base = static_cast<GLuint>(vtx_.size());
    vtx_.insert(vtx_.end(), list.VtxBuffer.Data, list.VtxBuffer.Data + list.VtxBuffer.Size);
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
      if (cmd.UserCallback) {
        const bool clear = cmd.UserCallback == uiClearCallback;
        // Only the runs go: vertices and indices already gathered stay in the arrays undrawn,
        // which keeps later offsets valid.
        if (clear) runs_.clear();
        runs_.push_back({&list, &cmd, nullptr, {}, 0, 0});
        if (clear) runs_.back().clearColor = clearColour(cmd);
        // Full-screen plain rectangles right after a clear change only its colour.
        openClear = clear;
        continue;
      }
      const ImVec4 clip((cmd.ClipRect.x - origin.x) * scale, (cmd.ClipRect.y - origin.y) * scale,
                        (cmd.ClipRect.z - origin.x) * scale, (cmd.ClipRect.w - origin.y) * scale);
      // Besides saving work, this keeps empty or inverted rectangles from draw(), where glScissor
      // would reject a negative size.
      if (cmd.ElemCount == 0 || clip.x >= float(fbWidth) || clip.y >= float(fbHeight) ||
          clip.z <= clip.x || clip.w <= clip.y || clip.z <= 0.f || clip.w <= 0.f)
        continue;
      const ImDrawIdx* src = list.IdxBuffer.Data + cmd.IdxOffset;
      const ImDrawVert* v = list.VtxBuffer.Data + cmd.VtxOffset;
      const GLuint offset = base + cmd.VtxOffset;
      const bool onAtlas = cmd.TextureId == atlasId;
      auto isWhite = [&](const ImDrawVert& p) { return p.uv.x == white.x && p.uv.y == white.y; };
      Run stretch{&list, nullptr, cmd.TextureId, clip, 0, 0};
      float stretchPixels = 0.f;
      const bool fullClip =
          clip.x <= 0.f && clip.y <= 0.f && clip.z >= float(fbWidth) && clip.w >= float(fbHeight);
      for (unsigned i = 0; i + 2 < cmd.ElemCount; i += 3) {
        // openClear means no triangle has been kept since the clear, so the stretch is empty and
        // runs_.back() is that clear. The check on i + 5 guards the six indices fillsScreen()
        // reads.
        if (openClear && fullClip && onAtlas && i + 5 < cmd.ElemCount &&
            fillsScreen(v, src + i, origin, scale, fbWidth, fbHeight) && isWhite(v[src[i]])) {
          ImVec4& k = runs_.back().clearColor;
          const ImVec4 c = ImGui::ColorConvertU32ToFloat4(v[src[i]].col);
          // The same source-over blend the GPU would do: black at half alpha over a white clear
          // gives 0.5 grey. The result stays opaque, so several dimming layers can fold in one
          // after another.
          k = ImVec4(c.x * c.w + k.x * (1.f - c.w), c.y * c.w + k.y * (1.f - c.w),
                     c.z * c.w + k.z * (1.f - c.w), 1.f);
          i += 3;  // and the loop's 3: both halves
          continue;
        }
        const ImDrawVert &a = v[src[i]], &b = v[src[i + 1]], &c = v[src[i + 2]];
        // Blended in with no alpha, it leaves the picture as it was.
        if ((a.col & IM_COL32_A_MASK) == 0 && (b.col & IM_COL32_A_MASK) == 0 &&
            (c.col & IM_COL32_A_MASK) == 0)
          continue;
        const bool solid = onAtlas && isWhite(a) && isWhite(b) && isWhite(c);
        // A stretch is all solid or all textured, so a change of kind closes it; addRun() may
        // still join the pieces again.
        if (stretch.count && solid != stretch.solid) {
          addRun(stretch, stretchPixels);
          stretch.count = 0;
          stretchPixels = 0.f;
        }
        openClear = false;
        if (!stretch.count) stretch.first = static_cast<unsigned>(idx_.size());
        stretch.solid = solid;
        stretch.count += 3;
        // Area grows with the square of the scale. Clipping is not taken off, so this can exceed
        // the pixels really covered.
        stretchPixels += triangleArea(a.pos, b.pos, c.pos) * scale * scale;
        // If earlier lists hold 100 vertices and the command's VtxOffset is 0, its index 5 becomes
        // 105.
        for (ImDrawIdx k : {src[i], src[i + 1], src[i + 2]}) idx_.push_back(offset + k);
      }
      if (stretch.count) addRun(stretch, stretchPixels);
    }
  }
}

// Joins the run before when it draws the same way, so that a frame takes few draw calls.
void UiRenderer::addRun(Run run, float pixels) {
  // Decided before the comparison, so a small solid stretch counts as textured and can join the
  // text around it: 200x100 pixels is 20000, under the limit of 65536, while 256x256 just reaches
  // it.
  run.solid = run.solid && pixels >= kSolidRunPixels;
  Run* last = runs_.empty() ? nullptr : &runs_.back();
  if (last && !last->callback && last->solid == run.solid && last->texture == run.texture &&
      last->clip.x == run.clip.x && last->clip.y == run.clip.y && last->clip.z == run.clip.z &&
      last->clip.w == run.clip.w && last->first + last->count == run.first)
    last->count += run.count;
  else
    runs_.push_back(run);
}

void UiRenderer::setState(const ImDrawData& data, int fbWidth, int fbHeight) {
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_STENCIL_TEST);
  glEnable(GL_SCISSOR_TEST);
  glViewport(0, 0, fbWidth, fbHeight);
  const float l = data.DisplayPos.x, r = l + data.DisplaySize.x;
  const float t = data.DisplayPos.y, b = t + data.DisplaySize.y;
  // Column by column, list units to clip space with Y flipped: for an 800x600 display at the
  // origin, (0, 0) goes to (-1, 1) and (800, 600) to (1, -1).
  const float ortho[16] = {2.f / (r - l), 0.f, 0.f, 0.f,  0.f, 2.f / (t - b),     0.f,
                           0.f,           0.f, 0.f, -1.f, 0.f, (r + l) / (l - r), (t + b) / (b - t),
                           0.f,           1.f};
  // A uniform goes to the program in use, so each is bound in turn; the textured one is left
  // bound, as solidBound_ records.
  glUseProgram(solidProgram_);
  glUniformMatrix4fv(solidProjection_, 1, GL_FALSE, ortho);
  glUseProgram(program_);
  glUniformMatrix4fv(projection_, 1, GL_FALSE, ortho);
  glUniform1i(texture_, 0);
  solidBound_ = false;
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
}

void UiRenderer::draw(const ImDrawData& data, float scale) {
  drawCalls_ = solidDrawCalls_ = 0;
  const int fbWidth = static_cast<int>(data.DisplaySize.x * scale);
  const int fbHeight = static_cast<int>(data.DisplaySize.y * scale);
  if (!program_ || fbWidth <= 0 || fbHeight <= 0 || !data.Valid) return;
  gather(data, scale, fbWidth, fbHeight);
  if (runs_.empty()) return;
  setState(data, fbWidth, fbHeight);
  // Comes after setState(): the index buffer binding belongs to the bound vertex array, which must
  // be vao_ by now.
  vertices_.fill(GL_ARRAY_BUFFER, vtx_.data(), vtx_.size() * sizeof(ImDrawVert));
  indices_.fill(GL_ELEMENT_ARRAY_BUFFER, idx_.data(), idx_.size() * sizeof(GLuint));
  for (const Run& run : runs_) {
    if (run.callback) {
      // ImGui's reset request is a special marker value, not a function, so it has to be
      // recognised before the plain call below.
      if (run.callback->UserCallback == ImDrawCallback_ResetRenderState)
        setState(data, fbWidth, fbHeight);
      else if (run.callback->UserCallback == uiClearCallback)
        clearTo(run.clearColor);
      else
        run.callback->UserCallback(run.list, run.callback);
      continue;
    }
    // GL counts scissor rows from the bottom: with a height of 600, a clip from 100 to 150 starts
    // at row 450 and is 50 high.
    glScissor(static_cast<GLint>(run.clip.x), static_cast<GLint>(float(fbHeight) - run.clip.w),
              static_cast<GLsizei>(run.clip.z - run.clip.x),
              static_cast<GLsizei>(run.clip.w - run.clip.y));
    if (run.solid != solidBound_) glUseProgram(run.solid ? solidProgram_ : program_);
    solidBound_ = run.solid;
    if (!run.solid) glBindTexture(GL_TEXTURE_2D, glTexture(run.texture));
    // The offset is in bytes: a run starting at index 6 begins at byte 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(std::uintptr_t(run.first) * sizeof(GLuint)));
    ++drawCalls_;
    solidDrawCalls_ += run.solid;
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  glUseProgram(0);
}

}  // namespace render
