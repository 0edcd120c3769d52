#pragma once
// A walking person: a capsule on a dynamic body with its rotation frozen (it never tips over),
// origin at the feet. Every physics step it reads "JoyStickValX" / "JoyStickValY" and walks that
// way relative to the main camera's facing (Y forward, X right), turns to face where it walks,
// falls under gravity and climbs ledges up to `stepHeight`. Walls stop it. It sets the bool
// "walk" of the Animator below it while it moves. RigidBody and CapsuleCollider are added when
// the object has none.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace render {
class Animator;
}

namespace vehicle {

class WalkingCharacter : public engine::Behaviour {
 public:
  float walkSpeed = 2.6f;                  // m/s at full deflection
  float turnSpeed = 720.f;                 // degrees per second towards the walking direction
  float stepHeight = 0.35f;                // ledges up to this are stepped onto
  float radius = 0.3f;                     // of the capsule it makes when the object has none
  float height = 1.8f;                     // of that capsule, feet to crown
  engine::Ref<render::Animator> animator;  // gets "walk"; empty: the first Animator below it

  bool grounded() const { return grounded_; }         // feet on something at the last step
  glm::vec3 walkVelocity() const { return wanted_; }  // wanted horizontal velocity, last step
  // The world direction of a joystick reading seen from a camera facing `cameraForward`.
  static glm::vec3 walkDirection(glm::vec2 stick, const glm::vec3& cameraForward);

  void onCreated() override;
  void onStart() override;
  void onPhysicsStep() override;
  void onDisabled() override;
  static void describe();

 private:
  bool stepUp(const glm::vec3& feet, const glm::vec3& dir);
  void easeFigure();
  glm::vec3 wanted_{0.f};
  engine::Ref<engine::SceneObject> visual_;  // the figure eased after a step, if a child
  glm::vec3 visualRest_{0.f};
  float visualDrop_ = 0.f;  // how far the figure still hangs below its place
  bool grounded_ = false;
  bool walking_ = false;
};

}  // namespace vehicle
