#pragma once
// The two lights of a police car flash in turn, each a double flash: blue, then red, every 1.0 s
// of game time, never both on at once.
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/routine.h"

namespace render {
class LensFlare;
}

namespace game {

class LensFlayerHandlerScript : public engine::Behaviour {
 public:
  engine::Ref<render::LensFlare> car1BL;  // blue
  engine::Ref<render::LensFlare> car1RL;  // red

  void onStart() override;
  static void describe();

 private:
  // Each starts the other when done. `start` is the game time its turn began: waits count from
  // there, so the pattern keeps its 1.0 s beat however the frames fall.
  engine::Routine blueLight(double start);
  engine::Routine redLight(double start);
  engine::Routine doubleFlash(engine::Ref<render::LensFlare> light, double start, bool blueNext);
};

}  // namespace game
