/*
 * Completes the level once the bus has stayed in the parking zone long enough to fill a gauge.
 * Entering starts the count, onFrame advances it, and leaving clears it. Once full, onFrame calls
 * Parked on every frame the bus remains inside, so the steps there must bear repetition. The
 * selected slot decides which bus is frozen and which object turns.
 */
#include "level/objectives/hotelfinallparking.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "game_state/tags.h"
#include "level/objectives/bus_slots.h"
#include "level/objectives/passenger_steps.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/engine/type_registry.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/ui/widgets.h"

namespace game {
namespace {

// Frame times never add up to exactly one second in floating point; a gauge this close is full.
constexpr double kFullWithin = 1e-6;

}  // namespace

void Hotelfinallparking::SetGauge(bool shown) {
  if (ui::Image* image = parkingimage.get()) {
    image->setFillAmount(static_cast<float>(fill_));
    image->object().setShown(shown);
  }
}

void Hotelfinallparking::onTriggerEnter(physics::Collider& other) {
  if (!other.object().compareTag(tags::sitcar)) return;
  Isfinalparking = true;
  SetGauge(true);
}

void Hotelfinallparking::onTriggerLeave(physics::Collider&) {
  Isfinalparking = false;
  // Progress is not kept: a bus that leaves with the gauge half full starts from zero on its next
  // entry.
  fill_ = 0.0;
  SetGauge(false);
}

void Hotelfinallparking::onFrame() {
  if (!Isfinalparking) return;
  if (fill_ < kFillSeconds) {
    // The cap keeps a long frame from overshooting, since the test for a full gauge below is an
    // equality.
    fill_ = std::min<double>(kFillSeconds, fill_ + engine::Time::delta());
    // A sum 0.0000005 short of the target is set to the target itself; otherwise the gauge would
    // need one more frame to fill.
    if (fill_ >= kFillSeconds - kFullWithin) fill_ = kFillSeconds;
    if (ui::Image* image = parkingimage.get()) image->setFillAmount(static_cast<float>(fill_));
  }
  if (fill_ == kFillSeconds) Parked();
}

void Hotelfinallparking::Parked() {
  // For slot 0 this step and the turning below are skipped, while the rest, including completion,
  // still runs.
  if (auto* car = SlotEntry(SelectedBusSlot(), car1, car2, car3, car4))
    if (engine::SceneObject* bus = car->get())
      if (auto* body = bus->getComponent<physics::RigidBody>()) body->setKinematic(true);
  if (auto* com = SlotEntry(SelectedBusSlot(), car1com, car2com, car3com, car4com))
    if (engine::SceneObject* turning = com->get()) {
      // Half a degree about the world's vertical each frame, whatever the clock does.
      engine::Transform& t = turning->transform();
      const glm::quat turn =
          glm::angleAxis(glm::radians(kTurnDegreesPerFrame), glm::vec3(0.f, 1.f, 0.f));
      // Multiplying from the left turns about the world's axis; from the right it would be the
      // object's own. Sixty frames add up to 30 degrees, and normalizing keeps rounding errors
      // from building up in the quaternion.
      t.setRotation(glm::normalize(turn * t.rotation()));
    }
  HideDrivingControls();
  SetFollowVelocity(false);
  // Hides the image but leaves fill_ at its full value, so the next frame comes back here and the
  // turning goes on.
  SetGauge(false);
  if (engine::SceneObject* path = object().findChild("parking path")) path->setShown(false);
  // Parked repeats each frame, and without this flag each pass would schedule another completion.
  // Leaving the zone does not reset it, so parking again schedules nothing more.
  if (!completionScheduled_) {
    completionScheduled_ = true;
    invoke("ShowgameComplete", kCompleteDelay);
  }
}

void Hotelfinallparking::ShowgameComplete() {
  CompleteLevel();
}

void Hotelfinallparking::describe() {
  engine::describeType<Hotelfinallparking>("Hotelfinallparking")
      .field("parkingimage", &Hotelfinallparking::parkingimage)
      .field("Isfinalparking", &Hotelfinallparking::Isfinalparking)
      .field("car1", &Hotelfinallparking::car1)
      .field("car2", &Hotelfinallparking::car2)
      .field("car3", &Hotelfinallparking::car3)
      .field("car4", &Hotelfinallparking::car4)
      .field("car1com", &Hotelfinallparking::car1com)
      .field("car2com", &Hotelfinallparking::car2com)
      .field("car3com", &Hotelfinallparking::car3com)
      .field("car4com", &Hotelfinallparking::car4com)
      .op("ShowgameComplete", &Hotelfinallparking::ShowgameComplete);
}

}  // namespace game
