#pragma once
// Logs every solid contact its object's collider begins (a development aid in the levels).
#include "platform/engine/component.h"

namespace game {

class CollisionDetection : public engine::Behaviour {
 public:
  void onContactBegin(const physics::Contact& contact) override;  // "Colliding"
  static void describe();
};

}  // namespace game
