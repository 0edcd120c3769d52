#pragma once
// The UI in the running game. Call once after the engine, the input subsystem and the window (if
// any) are set up:
//   auto ui = ui::installUi(windowOrNull, engine);
// It adds the input feed (pointers and key bindings, step 1) and, with a window, the canvas and
// overlay draw passes; without one, the headless GUI frame for onGui panels. Keep the result
// alive while the engine runs and destroy it before the engine.
#include <memory>

namespace engine {
class Engine;
}
namespace render {
class Window;
}

namespace ui {

class HeadlessGui;
class InputFeed;

class UiRuntime {
 public:
  UiRuntime(engine::Engine& engine, bool headless);
  ~UiRuntime();  // takes its subsystems off the engine and lets go of every pointer
  UiRuntime(const UiRuntime&) = delete;
  UiRuntime& operator=(const UiRuntime&) = delete;

  HeadlessGui* headlessGui() const { return gui_.get(); }  // null with a window

 private:
  engine::Engine* engine_;
  std::unique_ptr<InputFeed> feed_;
  std::unique_ptr<HeadlessGui> gui_;
};

std::unique_ptr<UiRuntime> installUi(render::Window* windowOrNull, engine::Engine& engine);

}  // namespace ui
