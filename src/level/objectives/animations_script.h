#pragma once
// A one-shot trigger: the bus entering uses it up and sets the bool "true" of an animator.
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace render {
class Animator;
}

namespace game {

class AnimationsScript : public engine::Behaviour {
 public:
  engine::Ref<render::Animator> anim1;

  void onStart() override;  // anim1 becomes the animator on anim1's own object
  void onTriggerEnter(physics::Collider& other) override;  // "sitcar": once
  static void describe();
};

}  // namespace game
