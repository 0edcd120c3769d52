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
  // One routine for the whole run, blue then red in turn: a routine started for each turn would
  // allocate its frame every half second. `start` is the game time the first turn began: waits
  // count from there, so the pattern keeps its 1.0 s beat however the frames fall.
  engine::Routine flashInTurn(double start);
};

}  // namespace game
