/*
 * Hides its own object and sets an animator bool when the bus enters the trigger, using the
 * animator reference that onStart resolved.
 */
#include "level/objectives/animations_script.h"

#include "game_state/tags.h"
#include "platform/engine/object.h"
#include "platform/engine/type_registry.h"
#include "platform/physics/collider.h"
#include "platform/render/animator.h"

namespace game {

void AnimationsScript::onStart() {
  if (render::Animator* a = anim1.get()) anim1 = a->object().getComponent<render::Animator>();
}

void AnimationsScript::onTriggerEnter(physics::Collider& other) {
  if (!other.object().compareTag(tags::sitcar)) return;
  object().setShown(false);
  // The first argument is the parameter's name, which is the text "true"; the second is its value.
  if (render::Animator* a = anim1.get()) a->SetBool("true", true);
}

void AnimationsScript::describe() {
  engine::describeType<AnimationsScript>("AnimationsScript")
      .field("anim1", &AnimationsScript::anim1);
}

}  // namespace game
