/*
 * Drains a gauge image on each frame and stops game time once it reads empty. The image's fill
 * amount is the only fuel state, so a refill in onTriggerEnter is seen by the next onFrame.
 */
#include "level/objectives/fuel_script.h"

#include "game_state/tags.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/time.h"
#include "platform/engine/type_registry.h"
#include "platform/physics/collider.h"

namespace game {

void FuelScript::onFrame() {
  ui::Image* gauge = fuelimage.get();
  if (!gauge) return;
  if (gauge->fillAmount() != 0.f) {
    // A frame of 0.02 s takes 0.001 off the gauge.
    gauge->setFillAmount(gauge->fillAmount() - kDrainPerSecond * engine::Time::delta());
    return;
  }
  engine::log("LevelFailed");
  engine::Time::setTimeScale(0.f);
}

void FuelScript::onTriggerEnter(physics::Collider& other) {
  if (!other.object().compareTag(tags::fuel)) return;
  // The can adds a whole gauge to what is left, so a refill at 0.3 asks for 1.3.
  if (ui::Image* gauge = fuelimage.get()) gauge->setFillAmount(gauge->fillAmount() + 1.f);
}

void FuelScript::describe() {
  engine::describeType<FuelScript>("FuelScript").field("fuelimage", &FuelScript::fuelimage);
}

}  // namespace game
