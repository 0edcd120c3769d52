#pragma once
// Traffic cars start with their solid volumes off so that nothing is hit while the level
// settles; they become solid 1 s of game time after the level starts.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace physics {
class BoxCollider;
}

namespace game {

class EnableTrafficColliders : public engine::Behaviour {
 public:
  static constexpr float kDelay = 1.f;
  std::vector<engine::Ref<physics::BoxCollider>> trafficCars;

  void onStart() override;                 // schedules the switch-on
  void EnableBoxCollidersOfTrafficCars();  // every collider of trafficCars on, in order
  static void describe();
};

}  // namespace game
