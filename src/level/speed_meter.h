#pragma once
// The speedometer: a number and a needle showing three times the player bus's published forward
// speed ("BusSpeed"), forwards and backwards alike.
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/ui/widgets.h"

namespace game {

class SpeedMeter : public engine::Behaviour {
 public:
  float BusSpeed = 0.f;  // the shown speed of the last frame
  float minSpeed = 0.f;
  float maxSpeed = 100.f;  // the needle turns through half of maxAngle at this shown speed
  float minangle = 75.f;
  float maxAngle = -160.f;  // degrees
  float finalAngle = 0.f;   // degrees, the needle of the last frame
  engine::Ref<ui::Text> busSpeedText;
  engine::Ref<engine::SceneObject> needle;

  void onFrame() override;
  static void describe();
};

}  // namespace game
