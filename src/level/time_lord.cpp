#include "level/time_lord.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/compat.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/engine/time.h"
#include "platform/engine/type_registry.h"
#include "platform/physics/rigid_body.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"

namespace game {

void FrameList::push_back(const glm::vec3& v) {
  if (size_ == blocks_.size() * kBlock)
    blocks_.push_back(compat::make_unique_for_overwrite<glm::vec3[]>(kBlock));
  blocks_[size_ / kBlock][size_ % kBlock] = v;
  ++size_;
}

void FrameList::clear() {
  if (blocks_.size() > 1) blocks_.resize(1);
  size_ = 0;
}

std::size_t FrameList::bytesHeld() const {
  return blocks_.size() * kBlock * sizeof(glm::vec3) +
         blocks_.capacity() * sizeof(std::unique_ptr<glm::vec3[]>);
}

void TimeLord::onStart() {
  recordMoment = true;
}

void TimeLord::onFrame() {
  // A frozen game (pause, an end dialog) adds nothing a rewind could show.
  if (!recordMoment || engine::Time::delta() <= 0.f) return;
  if (engine::SceneObject* who = recordedObject()) RecordTargetsMovementForSeconds(*who);
}

void TimeLord::RecordTargetsMovementForSeconds(engine::SceneObject& who) {
  targetMovements.push_back(who.transform().position());
  targetrotation.push_back(who.transform().eulerAngles());
}

void TimeLord::startReverse() {
  if (reversing_) return;  // one playback at a time over the one history
  // A bus held still by something else (the revive offer, parked) is not this control's to free.
  if (physics::RigidBody* body = playerBody(); body && body->isKinematic) return;
  recordMoment = false;
  startRoutine(ReverseTime(engine::Ref<engine::SceneObject>(recordedObject()), targetMovements,
                           targetrotation));
}

engine::Routine TimeLord::ReverseTime(engine::Ref<engine::SceneObject> who, const FrameList& past,
                                      const FrameList& myrot) {
  reversing_ = true;
  frozen_ = playerBody();
  if (physics::RigidBody* body = frozen_.get()) body->setKinematic(true);
  recordMoment = false;
  // Newest first; the lists are re-read every step, so a clear from a gate ends the playback.
  for (std::size_t i = 0; i < past.size(); i += kFramesPerShownFrame) {
    const std::size_t at = past.size() - 1 - i;
    if (engine::SceneObject* o = who.get()) {
      o->transform().setPosition(past[at]);
      if (at < myrot.size()) o->transform().setRotation(glm::quat(glm::radians(myrot[at])));
    }
    co_await engine::nextFrame();
  }
  release();
}

void TimeLord::release() {
  if (physics::RigidBody* body = frozen_.get()) body->setKinematic(false);
  frozen_ = nullptr;
  ClearTargetMovements();
  recordMoment = true;
  reversing_ = false;
}

void TimeLord::onDisabled() {
  // Switched off mid-rewind: the bus must not stay frozen.
  if (!reversing_) return;
  stopAllRoutines();
  release();
}

void TimeLord::ClearTargetMovements() {
  // The rotations go with the positions: nothing is kept that a rewind could not show.
  targetMovements.clear();
  targetrotation.clear();
}

engine::SceneObject* TimeLord::recordedObject() const {
  if (engine::SceneObject* t = target.get(); t && t->shownInScene()) return t;
  vehicle::VehicleController* v = playerVehicle();
  return v ? &v->object() : nullptr;
}

physics::RigidBody* TimeLord::playerBody() const {
  vehicle::VehicleController* v = playerVehicle();
  return v ? v->object().getComponent<physics::RigidBody>() : nullptr;
}

// Searching the scene every frame cost a large level most of its frame, so the recorder keeps
// handles: to the vehicle manager (looked for again at most once a second while there is none)
// and, for a level without one, to the bus it found (looked for again once that bus goes or is
// hidden).
vehicle::VehicleController* TimeLord::playerVehicle() const {
  constexpr std::uint64_t kLookAgainFrames = 60;
  const std::uint64_t frame = engine::Time::frameCount();
  if (!manager_ && frame >= nextManagerLook_) {
    manager_ = vehicle::VehicleManager::current();
    nextManagerLook_ = frame + kLookAgainFrames;
  }
  if (vehicle::VehicleManager* m = manager_.get())
    if (vehicle::VehicleController* v = m->playerVehicle()) return v;
  if (vehicle::VehicleController* v = foundVehicle_.get();
      v && !v->destroyPending() && v->object().shownInScene())
    return v;
  foundVehicle_ = engine::findObjectOfType<vehicle::VehicleController>();
  return foundVehicle_.get();
}

void TimeLord::describe() {
  engine::describeType<TimeLord>("TimeLord")
      .field("recordMoment", &TimeLord::recordMoment)
      .field("target", &TimeLord::target)
      .op("startReverse", &TimeLord::startReverse)
      .op("ClearTargetMovements", &TimeLord::ClearTargetMovements);
}

}  // namespace game
