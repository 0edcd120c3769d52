/*
 * Connects the UI to a running engine: installUi builds a UiRuntime, which adds the input feed
 * and, without a window, the headless GUI as subsystems, and registers applyReplayed for replayed
 * presses. With a window it also adds two draw passes, which capture nothing and so do not depend
 * on the runtime. The runtime owns the subsystems that the engine is given by raw pointer, so they
 * must come off the engine before they are freed.
 */
#include "platform/ui/install.h"

#include "platform/engine/engine.h"
#include "platform/input/replay.h"
#include "platform/render/window.h"
#include "platform/ui/draw_ui.h"
#include "platform/ui/gui.h"
#include "platform/ui/input_feed.h"
#include "platform/ui/pointers.h"

namespace ui {
namespace {

void applyReplayed(const input::replay::Event& e) {
  using Kind = input::replay::Event::Kind;
  const glm::vec2 at(e.v.x, e.v.y);
  switch (e.kind) {
    case Kind::UiDown:
      pointerDown(e.code, at);
      return;
    case Kind::UiMove:
      pointerMove(e.code, at);
      return;
    case Kind::UiUp:
      pointerUp(e.code, at);
      return;
    case Kind::UiCancel:
      cancelAllPointers();
      return;
    default:
      return;
  }
}

}  // namespace

UiRuntime::UiRuntime(engine::Engine& engine, bool headless)
    : engine_(&engine), feed_(std::make_unique<InputFeed>()) {
  engine.addSubsystem(feed_.get());
  input::replay::setUiApply(&applyReplayed);
  if (headless) {
    gui_ = std::make_unique<HeadlessGui>();
    engine.addSubsystem(gui_.get());
  }
}

UiRuntime::~UiRuntime() {
  input::replay::setUiApply(nullptr);
  // Compared, never followed: the engine may already be gone if the caller got the order wrong.
  if (engine::Engine::currentOrNull() == engine_) {
    // Members are destroyed after this body, so both subsystems still exist while they are being
    // removed.
    engine_->removeSubsystem(feed_.get());
    if (gui_) engine_->removeSubsystem(gui_.get());
    cancelAllPointers();
  } else {
    resetPointers();
  }
}

std::unique_ptr<UiRuntime> installUi(render::Window* window, engine::Engine& engine) {
  auto runtime = std::make_unique<UiRuntime>(engine, window == nullptr);
  if (window) {
    // Text is drawn with the window's DejaVu face nearest each size (render::uiFont).
    window->addDrawPass([](ImDrawList& list, int w, int h) { drawCanvases(list, w, h, nullptr); });
    window->addForegroundPass(
        [](ImDrawList& list, int w, int h) { drawOverlays(list, w, h, nullptr); });
  }
  return runtime;
}

}  // namespace ui
