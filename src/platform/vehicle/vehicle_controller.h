#pragma once
// A wheeled vehicle on a RigidBody (a raycast vehicle). It takes steer, throttle, brake and
// handbrake on every physics step and reports its forward speed. The RigidBody sits on the same
// object; wheel positions are in that object's frame (+Z forward, +X right), rear-wheel drive.
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"

namespace vehicle {

class VehicleController : public engine::Behaviour {
 public:
  // Scene fields (tuned for a 12 m, 8 t bus by default)
  float maxMotorForce = 30000.f;  // N at full throttle
  float maxBrakeForce = 40000.f;  // N at full brake
  float maxSteerAngle = 35.f;     // degrees at full lock
  float steerSpeed = 120.f;       // degrees per second the front wheels turn
  float topSpeed = 30.f;          // units/s without boost
  float reverseTopSpeed = 8.f;
  glm::vec3 wheelHalfTrack{1.2f, -0.6f, 4.0f};  // x half track, y mount height, z half wheelbase
  float wheelRadius = 0.55f;
  float suspensionRest = 0.35f;
  bool continuousForwardReverse = true;  // brake at a standstill reverses (see move())
  // Suspension and grip
  float suspensionStiffness = 20.f;     // spring rate per kg of the vehicle (Bullet's measure)
  float suspensionCompression = 2.5f;   // damping while compressing, per kg
  float suspensionRelaxation = 3.5f;    // damping while extending, per kg
  float suspensionTravel = 0.3f;        // metres
  float maxSuspensionForce = 150000.f;  // N per wheel (Bullet's 6000 cannot hold a bus)
  float frictionSlip = 1.2f;            // tyre grip, about a friction coefficient
  float rollInfluence = 0.05f;          // 0: cornering forces do not roll the body
  float driftRearGrip = 0.55f;          // rear grip factor with traction control off

  VehicleController();
  ~VehicleController() override;

  // One physics step's driving values; the continuous forward-and-reverse rules are applied
  // here when that mode is on. steer -1..1 (left..right; the wheels turn towards
  // steer * maxSteerAngle at steerSpeed), throttle 0..1, brake 0..1, handbrake 0..1 (rear).
  void move(float steer, float throttle, float brake, float handbrake);
  float forwardSpeed() const;        // velocity along the vehicle's forward direction, units/s
  void setTractionControl(bool on);  // off lets the rear slide
  bool tractionControl() const;
  void requestReset();                       // upright where it is, at the next physics step
  void setSpeedLimit(float unitsPerSecond);  // the current top speed (boost raises it)
  float speedLimit() const;
  void setInputEnabled(bool on);  // off: takes no input and is held braked
  bool inputEnabled() const;
  float wheelSteerAngle() const;          // degrees, for drawing
  float wheelSpinAngle(int wheel) const;  // degrees, for drawing (0 FL, 1 FR, 2 RL, 3 RR)
  float appliedThrottle() const;          // after the forward-and-reverse rules; negative reverses
  float appliedBrake() const;             // after the rules; 1 while held braked
  bool wheelGrounded(int wheel) const;    // touched the ground at the last step

  struct Impl;

 protected:
  void onEnabled() override;
  void onDisabled() override;

 private:
  std::unique_ptr<Impl> impl_;
};

// The continuous forward-and-reverse rules on one step's pedals (throttle < 0 drives backwards).
struct Pedals {
  float throttle;
  float brake;
};
Pedals continuousForwardReverse(float forwardSpeed, float throttle, float brake);

}  // namespace vehicle
