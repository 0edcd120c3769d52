#pragma once
// The rewind recorder: records the pose of its target (the player bus) every frame of play and,
// on the rewind control, plays the poses back three recorded frames per shown frame with the bus
// frozen, then records afresh. A gate passed clears the history.
#include <cstddef>
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace physics {
class RigidBody;
}
namespace vehicle {
class VehicleController;
class VehicleManager;
}  // namespace vehicle

namespace game {

// Append-only storage in fixed blocks: nothing already recorded ever moves, so a long run never
// copies its history, and memory follows the number of entries.
class FrameList {
 public:
  static constexpr std::size_t kBlock = 1024;

  void push_back(const glm::vec3& v);
  const glm::vec3& operator[](std::size_t i) const { return blocks_[i / kBlock][i % kBlock]; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  void clear();                   // keeps one block for the next recording
  std::size_t bytesHeld() const;  // blocks and their index

 private:
  std::vector<std::unique_ptr<glm::vec3[]>> blocks_;
  std::size_t size_ = 0;
};

class TimeLord : public engine::Behaviour {
 public:
  static constexpr std::size_t kFramesPerShownFrame = 3;

  bool recordMoment = false;                // recording; set at the start
  engine::Ref<engine::SceneObject> target;  // none: the player bus
  FrameList targetMovements;                // world positions, oldest first
  FrameList targetrotation;                 // world Euler angles (degrees), same frames

  void startReverse();          // the rewind control; ignored while a rewind plays
  void ClearTargetMovements();  // forgets the history (a gate passed, a rewind ended)
  bool reversing() const { return reversing_; }

  void onStart() override;
  void onFrame() override;
  void onDisabled() override;
  static void describe();

 private:
  void RecordTargetsMovementForSeconds(engine::SceneObject& who);
  engine::Routine ReverseTime(engine::Ref<engine::SceneObject> who, const FrameList& past,
                              const FrameList& myrot);
  engine::SceneObject* recordedObject() const;
  physics::RigidBody* playerBody() const;
  vehicle::VehicleController* playerVehicle() const;
  void release();  // the end of a rewind, however it comes

  bool reversing_ = false;
  engine::Ref<physics::RigidBody> frozen_;
  mutable engine::Ref<vehicle::VehicleManager> manager_;
  mutable std::uint64_t nextManagerLook_ = 0;
  mutable engine::Ref<vehicle::VehicleController> foundVehicle_;
};

}  // namespace game
