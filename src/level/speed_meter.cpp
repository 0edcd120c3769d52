/*
 * Turns the speed that VehicleInput::handOver publishes in the settings store into a number and a
 * needle angle, afresh each frame.
 */
#include "level/speed_meter.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "game_state/settings_keys.h"
#include "platform/engine/object.h"
#include "platform/engine/settings_store.h"
#include "platform/engine/type_registry.h"

namespace game {

void SpeedMeter::onFrame() {
  const float v = std::abs(3.f * engine::settings().getFloat(keys::BusSpeed, 0.f));
  BusSpeed = v;
  // Tested before the cast, because converting a non-finite or far too large float to long long is
  // undefined. The cast drops the fraction: 29.9 reads 29.
  if (ui::Text* t = busSpeedText.get())
    t->text = std::isfinite(v) && v < 1e15f ? std::to_string(static_cast<long long>(v)) : "0";
  // With the default fields a published 10 shows as 30 and gives 30 / 100 * -160 * 0.5 = -24
  // degrees.
  finalAngle = maxSpeed != 0.f ? v / maxSpeed * maxAngle * 0.5f : 0.f;
  if (engine::SceneObject* n = needle.get())
    n->transform().localRotation =
        glm::angleAxis(glm::radians(finalAngle), glm::vec3(0.f, 0.f, 1.f));
}

void SpeedMeter::describe() {
  engine::describeType<SpeedMeter>("SpeedMeter")
      .field("minSpeed", &SpeedMeter::minSpeed)
      .field("maxSpeed", &SpeedMeter::maxSpeed)
      .field("minangle", &SpeedMeter::minangle)
      .field("maxAngle", &SpeedMeter::maxAngle)
      .field("busSpeedText", &SpeedMeter::busSpeedText)
      .field("needle", &SpeedMeter::needle);
}

}  // namespace game
