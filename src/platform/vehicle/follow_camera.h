#pragma once
// Moves its object (which carries the engine::Camera) behind and above a target, smoothly.
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace vehicle {

class FollowCamera : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> target;
  float distance = 12.f;  // behind the target
  float height = 4.5f;    // above the target
  float heightDamping = 2.f;
  float rotationDamping = 3.f;
  bool followVelocity = true;  // look along the motion rather than the target's facing

  void onFrame() override;
  void snap();                  // jump to the resting place at once (after a teleport)
  static FollowCamera* main();  // the scene's vehicle camera, if any

 private:
  engine::Ref<engine::SceneObject> following_;  // the target the smoothing state belongs to
  float yaw_ = 0.f;                             // radians about +Y; 0 looks along +Z
  float height_ = 0.f;                          // world height of the camera
};

}  // namespace vehicle
