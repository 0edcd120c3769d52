/*
 * Runs ImGui frames without a window and draws buttons that can be found and clicked by label.
 * HeadlessGui opens a frame in render() and closes it in endOfFrame(); guiButton() must be called
 * between the two, or inside another open ImGui frame. Every button drawn is noted in state shared
 * by the whole process, which the lookups read. A requested click waits there until a button with
 * its label is drawn, or until a later headless render() drops it. That state has no lock, so use
 * it from one thread.
 */
#include "platform/ui/gui.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/screen.h"
#include "platform/render/ui_font.h"
#include "platform/ui/log_once.h"
#include "platform/ui/metrics_atlas.h"

namespace ui {
namespace {

// One atlas for every headless context of the process. The same faces as the window's, so panels
// lay out alike with and without one; measured only, since nothing headless is ever drawn.
ImFontAtlas* sharedAtlas() {
  // Built on first use and never deleted. A context given an atlas does not own it, so destroying
  // one leaves the atlas for the next.
  static ImFontAtlas* atlas = [] {
    auto* a = new ImFontAtlas();
    render::addUiFonts(*a);
    if (!buildMetricsOnly(*a)) {
      engine::log("ui: the headless font atlas could not be measured; using ImGui's own font");
      // Clear() destroys the faces, so they are forgotten first.
      render::forgetUiFonts(*a);
      a->Clear();
      a->AddFontDefault();
      buildMetricsOnly(*a);
    }
    return a;
  }();
  return atlas;
}

// Good for the frame it was asked in and the one after: asked in frame 10, it can press a button
// in 10 or 11 and is dropped in 12.
struct PendingClick {
  std::string label;
  int frame;  // ImGui frame count when asked
};

// `shown` and `rects` run in parallel, one entry per button in drawing order. A `shownFrame` of -1
// matches no ImGui frame.
struct GuiButtons {
  std::vector<PendingClick> pending;
  std::vector<std::string> shown;
  std::vector<GuiRect> rects;  // of `shown`, in ImGui's top-left pixels
  float screenHeight = 0.f;
  int shownFrame = -1;
};

GuiButtons& buttons() {
  static GuiButtons b;
  return b;
}

// Counts as frame 0 without a context, so a click asked for before the first frame is still good
// in frame 1.
int frameCount() {
  return ImGui::GetCurrentContext() ? ImGui::GetFrameCount() : 0;
}

void dropStaleClicks() {
  const int now = frameCount();
  std::erase_if(buttons().pending, [now](const PendingClick& c) {
    if (now <= c.frame + 1) return false;
    engine::log("ui: no guiButton \"" + c.label + "\" was drawn; its click is dropped");
    return true;
  });
}

void noteShown(const std::string& label, const GuiRect& rect) {
  GuiButtons& b = buttons();
  // The first button of a frame clears the previous frame's notes. Until then they remain, which
  // latestPass() relies on.
  if (b.shownFrame != frameCount()) {
    b.shown.clear();
    b.rects.clear();
    b.shownFrame = frameCount();
  }
  b.shown.push_back(label);
  b.rects.push_back(rect);
  b.screenHeight = ImGui::GetIO().DisplaySize.y;
}

// Whether the buttons noted are the latest pass's: this pass's once it has drawn some, or,
// inside a pass that has drawn none yet, the one before.
bool latestPass() {
  const GuiButtons& b = buttons();
  if (b.shownFrame == frameCount()) return true;
  ImGuiContext* g = ImGui::GetCurrentContext();
  // With buttons noted in frame 7, they still count early in frame 8, but no longer once frame 8
  // has ended without drawing one.
  return g && g->WithinFrameScope && b.shownFrame == frameCount() - 1;
}

}  // namespace

HeadlessGui::HeadlessGui() : context_(nullptr), previous_(ImGui::GetCurrentContext()) {
  context_ = ImGui::CreateContext(sharedAtlas());
  // CreateContext leaves an already current context current, so the new one must be selected
  // explicitly.
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no imgui.ini beside a test run
  io.LogFilename = nullptr;
  if (!io.Fonts->Fonts.empty()) io.FontDefault = io.Fonts->Fonts[0];  // as the window's panels
  io.DisplaySize = ImVec2(float(engine::Screen::width()), float(engine::Screen::height()));
}

// The previous context is made current again and must still exist, so nested instances have to be
// destroyed in reverse order of creation.
HeadlessGui::~HeadlessGui() {
  ImGui::SetCurrentContext(context_);
  if (inFrame_) ImGui::EndFrame();
  ImGui::DestroyContext(context_);
  ImGui::SetCurrentContext(previous_ != context_ ? previous_ : nullptr);
}

void HeadlessGui::render(engine::Engine& engine) {
  ImGui::SetCurrentContext(context_);
  // ImGui does not accept NewFrame while a frame is open, so one that endOfFrame() never closed is
  // ended here.
  if (inFrame_) ImGui::EndFrame();
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(float(std::max(engine::Screen::width(), 0)),
                          float(std::max(engine::Screen::height(), 0)));
  // ImGui requires a time step above zero, which a frame without elapsed time would not give.
  io.DeltaTime = std::max(engine.clock().unscaledDelta, 1e-4f);
  ImGui::NewFrame();
  inFrame_ = true;
  // Runs after NewFrame, so clicks are judged by the new frame's count.
  dropStaleClicks();
}

void HeadlessGui::endOfFrame(engine::Engine&) {
  if (!inFrame_) return;
  ImGui::SetCurrentContext(context_);
  // EndFrame without Render, since no draw data is needed.
  ImGui::EndFrame();
  inFrame_ = false;
}

bool guiButton(std::string_view label, const GuiRect& rect, float fontSize) {
  const std::string text(label);
  ImGuiContext* g = ImGui::GetCurrentContext();
  if (!g || !g->WithinFrameScope) {
    detail::logOnce("ui: guiButton \"" + text + "\" outside the GUI pass is not drawn");
    return false;
  }
  noteShown(text, rect);
  // The button has just been noted, so the first "Play" counts 1 and a second one 2. That keeps
  // their window names, and so their ImGui identities, apart.
  const auto sameSoFar = std::count(buttons().shown.begin(), buttons().shown.end(), text);
  const std::string window = "##gui " + text + " " + std::to_string(sameSoFar);
  ImGui::SetNextWindowPos(ImVec2(rect.x, rect.y));
  ImGui::SetNextWindowSize(ImVec2(rect.width, rect.height));
  // Without padding the button fills its rect exactly, and the lowered minimum size lets small
  // rects keep theirs.
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0.f, 0.f));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.f);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, ImVec2(1.f, 1.f));
  ImGui::Begin(window.c_str(), nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove |
                   ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoFocusOnAppearing);
  ImFont* face = fontSize > 0.f ? render::uiFont(fontSize) : nullptr;
  if (face) {
    ImGui::PushFont(face);
    // Scales the face to the exact size asked for: 30 from a 24 pixel face is a factor of 1.25.
    ImGui::SetWindowFontScale(fontSize / face->FontSize);
  }
  bool clicked = ImGui::Button(text.c_str(), ImVec2(rect.width, rect.height));
  if (face) ImGui::PopFont();
  ImGui::End();
  ImGui::PopStyleVar(3);
  auto& pending = buttons().pending;
  auto it = std::find_if(pending.begin(), pending.end(), [&](const PendingClick& c) {
    return c.label == text && frameCount() <= c.frame + 1;
  });
  // One request presses one button: with equal labels the first drawn takes it, and a second press
  // needs a second request.
  if (it != pending.end()) {
    pending.erase(it);
    clicked = true;
  }
  return clicked;
}

void clickGuiButton(std::string label) {
  buttons().pending.push_back({std::move(label), frameCount()});
}

std::vector<std::string> guiButtonsShown() {
  return latestPass() ? buttons().shown : std::vector<std::string>{};
}

// Returns the first button with that label, flipped to a bottom left origin: y 20 and height 40 on
// a 720 pixel high display give 680.
std::optional<glm::vec2> guiButtonCentre(std::string_view label) {
  const GuiButtons& b = buttons();
  if (!latestPass()) return std::nullopt;
  for (std::size_t i = 0; i < b.shown.size(); ++i) {
    if (b.shown[i] != label) continue;
    const GuiRect& r = b.rects[i];
    return glm::vec2(r.x + r.width * 0.5f, b.screenHeight - (r.y + r.height * 0.5f));
  }
  return std::nullopt;
}

std::optional<std::string> guiButtonAt(glm::vec2 point) {
  const GuiButtons& b = buttons();
  if (b.shown.empty() || !latestPass()) return std::nullopt;
  const float x = point.x, y = b.screenHeight - point.y;
  for (std::size_t i = b.rects.size(); i-- > 0;) {  // drawn later is on top
    const GuiRect& r = b.rects[i];
    if (x >= r.x && x <= r.x + r.width && y >= r.y && y <= r.y + r.height) return b.shown[i];
  }
  return std::nullopt;
}

}  // namespace ui
