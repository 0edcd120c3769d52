#pragma once
// The showroom camera: circles `target` at `distance`, follows the player's drag (the scene's
// first EventTrigger) and otherwise drifts 0.05 degrees of yaw per frame, with smoothing.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace game {

class MouseOrbitScript : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> target;
  float distance = 10.f;
  float lerpSpeed = 15.f;  // the smoothing factor per frame is lerpSpeed x frame time, up to 1
  float xSpeed = 250.f;
  float ySpeed = 120.f;
  float yMinLimit = -20.f;
  float yMaxLimit = 80.f;
  bool isDrag = false;
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};  // goal, recomputed every frame
  glm::vec3 position{0.f};                 // goal, recomputed every frame

  void HandleDragEvent();  // hooks drag and end of drag of the scene's first EventTrigger
  void OnPointerDrag();    // logs "Drag"; dragging until the end of the drag
  void OnEndDrag();
  // Brings an angle beyond one turn back by 360 once, then clamps it to min..max.
  static float ClampAngle(float angle, float min, float max);

  float yaw() const { return x; }    // degrees, not wrapped
  float pitch() const { return y; }  // degrees, within the limits after a frame

  void onStart() override;
  void onFrame() override;
  static void describe();

 private:
  float x = 0.f;
  float y = 0.f;
};

// Yaw and pitch of a rotation in degrees, each in 0..360 as the camera reads them at start.
glm::vec2 ReportedYawPitch(const glm::quat& rotation);

}  // namespace game
