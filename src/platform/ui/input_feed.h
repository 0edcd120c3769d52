#pragma once
// Step 1 of the frame: the input module's pointers and keys become UI presses. Each pointer is
// compared with last frame's: newly down → press, moved → drag, up or gone → release (a tap
// within one frame is both). Then the back key meets the overlays (backOnOverlays), and the key
// bindings follow their keys. Add it after the input
// module's subsystem (input::InputSystem), so it reads this frame's state.
#include <glm/vec2.hpp>
#include <vector>

#include "platform/engine/subsystem.h"

namespace ui {

class InputFeed : public engine::Subsystem {
 public:
  void beforeFrame(engine::Engine& engine) override;

 private:
  struct Down {
    int id;
    glm::vec2 pos;
  };
  std::vector<Down> down_;    // input's pointers that were down last frame
  std::vector<Down> tapped_;  // taps within a frame seen last frame, not to be tapped twice
};

}  // namespace ui
