#pragma once
#include "platform/engine/component.h"

namespace game {

// Marks the object that carries it; nothing more.
class qb_ObjectContainer : public engine::Behaviour {
 public:
  static void describe();
};

}  // namespace game
