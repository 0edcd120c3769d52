#pragma once
// The HUD's pointer to the level's next goal: an arrow turned towards it, as seen from the camera,
// and the distance in metres. The goal is the lit checkpoint gate, else (on foot, before boarding)
// the bus, else the parking bay, the traffic stop (tag "challan") or the stunt finish, whichever
// the scene has shown. Nothing to point at hides the panel.
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/ui/widgets.h"

namespace game {

class GuideMarker : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> panel;  // shown while there is a goal
  engine::Ref<engine::SceneObject> arrow;  // a long pointer, turned about its centre
  float pictureAngle = 90.f;  // where the unturned picture points, counter-clockwise from right
  engine::Ref<ui::Text> distanceText;

  float shownAngle() const { return angle_; }  // degrees, counter-clockwise from the right
  void onFrame() override;
  static void describe();

  static std::string DistanceText(float metres);  // "120 m"

 private:
  std::optional<glm::vec3> nextGoal(engine::SceneObject*& from);  // may name another start
  bool seenOnFoot_ = false;
  bool boarded_ = false;  // the walker went aboard: the door is behind us
  float angle_ = 90.f;
};

}  // namespace game
