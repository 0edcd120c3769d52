#pragma once
// The vehicle controller's insides: it joins the physics world as a step listener and drives a
// Bullet raycast vehicle on its RigidBody.
#include <array>
#include <cstdint>
#include <memory>

#include "platform/engine/handle.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/step_listener.h"
#include "platform/vehicle/raycast_vehicle.h"
#include "platform/vehicle/vehicle_controller.h"

namespace physics::detail {
struct BodyRecord;
}

namespace vehicle {

struct VehicleController::Impl : physics::detail::StepListener {
  explicit Impl(VehicleController& owner) : owner(owner) {}
  ~Impl() override { stopListening(); }

  void beforeStep(physics::PhysicsWorld::Impl& w) override;
  void afterStep(physics::PhysicsWorld::Impl& w) override;
  void dropBullet(physics::PhysicsWorld::Impl& w) override;

  void build(physics::PhysicsWorld::Impl& w, physics::detail::BodyRecord& chassis);
  void tune();
  void drive(float dt);
  void resetUpright(physics::PhysicsWorld::Impl& w);
  physics::RigidBody* body();  // the RigidBody on the same object, if any

  engine::Ref<physics::RigidBody> bodyRef;  // found once: looked up on every step otherwise
  VehicleController& owner;
  std::unique_ptr<detail::WheelRaycaster> raycaster;
  std::unique_ptr<detail::RaycastVehicle> vehicle;
  std::uint64_t chassisId = 0;
  btVector3 comOffset{0.f, 0.f, 0.f};

  // This step's input, after the forward-and-reverse rules.
  float steer = 0.f, throttle = 0.f, brake = 0.f, handbrake = 0.f;
  bool gotInput = false;
  float lastThrottle = 0.f, lastBrake = 0.f;

  float steerAngle = 0.f;  // degrees, smoothed
  std::array<float, 4> spin{};
  std::array<bool, 4> grounded{};
  bool resetRequested = false;
  bool traction = true;
  bool inputEnabled = true;
  float speedLimit = -1.f;  // below 0: topSpeed
  bool warnedNoBody = false;
  bool warnedBadInput = false;
};

}  // namespace vehicle
