#pragma once
// A part of the platform that works on the Bullet world around each step (the vehicles). It
// joins the world of its object's engine at that world's next step.
#include "platform/physics/physics_world.h"

namespace engine {
class SceneObject;
}

namespace physics::detail {

class StepListener {
 public:
  virtual ~StepListener();  // a derived listener calls stopListening() in its own destructor
  StepListener() = default;
  StepListener(const StepListener&) = delete;
  StepListener& operator=(const StepListener&) = delete;

  void listen(engine::SceneObject& object);  // from now on
  void stopListening();                      // leaves at once; dropBullet() runs if it had joined
  PhysicsWorld::Impl* world() const { return world_; }
  engine::SceneObject* listenerObject() const { return object_; }

  virtual void beforeStep(PhysicsWorld::Impl&) {}  // after the world took in new components
  virtual void afterStep(PhysicsWorld::Impl&) {}   // before the reports
  virtual void dropBullet(PhysicsWorld::Impl&) {}  // free every Bullet object it made

 private:
  friend struct PhysicsWorld::Impl;
  PhysicsWorld::Impl* world_ = nullptr;
  engine::SceneObject* object_ = nullptr;
  bool pending_ = false;
};

}  // namespace physics::detail
