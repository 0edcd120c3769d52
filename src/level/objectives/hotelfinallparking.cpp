/*
 * Decides when the bus is properly parked and then ends the level. onTriggerEnter remembers the
 * bus, onFrame asks Settled about it each frame and adds game time to fill_, and a full second
 * sets parked_. From then on onFrame does nothing but call Parked, which repeats its freezing,
 * hiding and turning each frame and schedules the completion once. fill_ holds the real progress;
 * the image merely displays it.
 */
#include "level/objectives/hotelfinallparking.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game_state/tags.h"
#include "level/objectives/bay_fit.h"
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
    // The amount is written before the image is shown, so it never appears with an old filling.
    image->setFillAmount(static_cast<float>(fill_));
    image->object().setShown(shown);
  }
}

// Starts the watch, not the filling: that waits until Settled agrees. Once parked, a bus coming in
// no longer brings the gauge back.
void Hotelfinallparking::onTriggerEnter(physics::Collider& other) {
  if (!other.object().compareTag(tags::sitcar)) return;
  bus_ = &other.object();
  Isfinalparking = true;
  if (!parked_) SetGauge(true);
}

void Hotelfinallparking::onTriggerLeave(physics::Collider& other) {
  // Only the bus that drove in leaving counts: a cone rolling out is no reason to empty the
  // gauge, and once parked the level is won whatever moves.
  if (parked_ || &other.object() != bus_.get()) return;
  Isfinalparking = false;
  fill_ = 0.0;
  SetGauge(false);
}

// Tests run from cheap to costly: a bus at all, its speed, its direction, then its footprint
// against the lines.
bool Hotelfinallparking::Settled() const {
  const engine::SceneObject* bus = bus_.get();
  if (!bus) return false;
  // A kinematic body skips the speed test. For the others the limit itself is too fast: 0.5 m/s
  // fails, 0.49 passes.
  if (const auto* body = bus->getComponent<physics::RigidBody>())
    if (!body->isKinematic && glm::length(body->velocity()) >= kParkedSpeed) return false;
  if (reverseIn && NoseFirst(*bus, object())) return false;
  BayLines lines{{bayWidth, bayLength}, cornerTolerance};
  // Width and length fall back to the trigger box separately. With bayWidth 3, bayLength 0 and a
  // box 4 wide and 12 long, the lines are 3 by 12.
  if (lines.size.x <= 0.f || lines.size.y <= 0.f)
    if (const auto* box = object().getComponent<physics::BoxCollider>()) {
      if (lines.size.x <= 0.f) lines.size.x = box->size.x;
      if (lines.size.y <= 0.f) lines.size.y = box->size.z;
    }
  return FootprintInside(*bus, object(), lines);
}

void Hotelfinallparking::onFrame() {
  if (parked_) return Parked();
  if (!Isfinalparking) return;
  if (!Settled()) {
    // Held means held: half in, rolling or the wrong way round starts the second again.
    fill_ = 0.0;
    if (ui::Image* image = parkingimage.get()) image->setFillAmount(0.f);
    return;
  }
  if (fill_ < kFillSeconds) {
    // Capped so that a long frame cannot overfill: 0.9 plus a 0.2 s frame gives 1, not 1.1.
    fill_ = std::min<double>(kFillSeconds, fill_ + engine::Time::delta());
    if (fill_ >= kFillSeconds - kFullWithin) fill_ = kFillSeconds;
    if (ui::Image* image = parkingimage.get()) image->setFillAmount(static_cast<float>(fill_));
  }
  // An exact comparison works here because the cap and the rounding above both store kFillSeconds
  // itself.
  if (fill_ == kFillSeconds) {
    parked_ = true;
    Parked();
  }
}

// Runs every frame once parked, so whatever is added here must bear repeating or have its own
// guard, as the completion does.
void Hotelfinallparking::Parked() {
  if (auto* car = SlotEntry(SelectedBusSlot(), car1, car2, car3, car4))
    if (engine::SceneObject* bus = car->get())
      if (auto* body = bus->getComponent<physics::RigidBody>()) body->setKinematic(true);
  if (auto* com = SlotEntry(SelectedBusSlot(), car1com, car2com, car3com, car4com))
    if (engine::SceneObject* turning = com->get()) {
      // Half a degree about the world's vertical each frame, whatever the clock does.
      engine::Transform& t = turning->transform();
      // The turn is multiplied on the left to act about the world's axis; on the right it would
      // use the object's own. Normalising keeps rounding errors from building up over many frames.
      // At 60 frames a second this makes 30 degrees a second.
      const glm::quat turn =
          glm::angleAxis(glm::radians(kTurnDegreesPerFrame), glm::vec3(0.f, 1.f, 0.f));
      t.setRotation(glm::normalize(turn * t.rotation()));
    }
  HideDrivingControls();
  SetFollowVelocity(false);
  SetGauge(false);
  if (engine::SceneObject* path = object().findChild("parking path")) path->setShown(false);
  // Without this flag each frame would schedule another completion.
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
      .field("bayWidth", &Hotelfinallparking::bayWidth)
      .field("bayLength", &Hotelfinallparking::bayLength)
      .field("cornerTolerance", &Hotelfinallparking::cornerTolerance)
      .field("reverseIn", &Hotelfinallparking::reverseIn)
      .op("ShowgameComplete", &Hotelfinallparking::ShowgameComplete);
}

}  // namespace game
