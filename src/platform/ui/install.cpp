#include "platform/ui/install.h"

#include "platform/engine/engine.h"
#include "platform/render/window.h"
#include "platform/ui/draw_ui.h"
#include "platform/ui/gui.h"
#include "platform/ui/input_feed.h"
#include "platform/ui/pointers.h"

namespace ui {

UiRuntime::UiRuntime(engine::Engine& engine, bool headless)
    : engine_(&engine), feed_(std::make_unique<InputFeed>()) {
  engine.addSubsystem(feed_.get());
  if (headless) {
    gui_ = std::make_unique<HeadlessGui>();
    engine.addSubsystem(gui_.get());
  }
}

UiRuntime::~UiRuntime() {
  // Compared, never followed: the engine may already be gone if the caller got the order wrong.
  if (engine::Engine::currentOrNull() == engine_) {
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
