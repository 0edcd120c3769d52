/*
 * Takes driver input, cleans it and stores it in the shared Impl, where the rest of the vehicle
 * code can pick it up. move is the main way in: it bounds the values, optionally turns the pedals
 * into forward and reverse drive, and records what was applied for the getters. Input that is
 * switched off makes move do nothing.
 */
#include "platform/vehicle/vehicle_controller.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>
#include <utility>

#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/physics/rigid_body.h"
#include "platform/vehicle/vehicle_impl.h"

namespace vehicle {

// Lets the brake pedal double as reverse. At speed 5, brake 0.6 brakes; at 0 it becomes throttle
// -0.6. Rolling back at -3, throttle 0.8 brakes first and drives forward once the speed reaches
// -0.1. Brake is tested before throttle, so with both pressed at rest the vehicle reverses.
Pedals continuousForwardReverse(float forwardSpeed, float throttle, float brake) {
  constexpr float kEdge = 0.1f;
  if (forwardSpeed > kEdge) return {throttle, brake};
  if (brake > kEdge) return {-brake, 0.f};
  if (throttle > kEdge)
    return forwardSpeed < -kEdge ? Pedals{0.f, throttle} : Pedals{throttle, 0.f};
  return {0.f, 0.f};
}

VehicleController::VehicleController() : impl_(std::make_unique<Impl>(*this)) {}
// Defined here because destroying Impl needs its full definition.
VehicleController::~VehicleController() = default;

void VehicleController::onEnabled() {
  impl_->listen(object());
}
void VehicleController::onDisabled() {
  impl_->stopListening();
}

void VehicleController::move(float steer, float throttle, float brake, float handbrake) {
  if (!impl_->inputEnabled) return;
  auto clean = [&](float v, float lo) {
    if (std::isfinite(v)) return std::clamp(v, lo, 1.f);
    // The exchange sets the flag as it tests it, so bad input on every frame logs just one line.
    if (!std::exchange(impl_->warnedBadInput, true))
      engine::log("VehicleController on " + object().path() +
                  ": move() got a value that is not a number; using 0");
    return 0.f;
  };
  steer = clean(steer, -1.f);
  throttle = clean(throttle, 0.f);
  brake = clean(brake, 0.f);
  handbrake = clean(handbrake, 0.f);
  // The member flag hides the free function of the same name, hence the vehicle:: qualifier on the
  // call.
  const Pedals p = continuousForwardReverse
                       ? vehicle::continuousForwardReverse(forwardSpeed(), throttle, brake)
                       : Pedals{throttle, brake};
  impl_->steer = steer;
  impl_->throttle = p.throttle;
  impl_->brake = p.brake;
  impl_->handbrake = handbrake;
  impl_->gotInput = true;
  impl_->lastThrottle = p.throttle;
  impl_->lastBrake = p.brake;
}

// The velocity's share along the facing direction: negative when rolling backwards, near 0 when
// sliding sideways, and 0 without a body.
float VehicleController::forwardSpeed() const {
  physics::RigidBody* rb = impl_->body();
  return rb ? glm::dot(rb->velocity(), object().transform().forward()) : 0.f;
}

void VehicleController::setTractionControl(bool on) {
  impl_->traction = on;
}
bool VehicleController::tractionControl() const {
  return impl_->traction;
}
void VehicleController::requestReset() {
  impl_->resetRequested = true;
}

void VehicleController::setSpeedLimit(float unitsPerSecond) {
  // A bad limit is refused and the old one kept, because a negative value stored here would read
  // as no limit set.
  if (!std::isfinite(unitsPerSecond) || unitsPerSecond < 0.f) {
    engine::log("VehicleController on " + object().path() +
                ": speed limit must be 0 or more; keeping " + std::to_string(speedLimit()));
    return;
  }
  impl_->speedLimit = unitsPerSecond;
}

float VehicleController::speedLimit() const {
  // Below 0 means no limit was set, so topSpeed applies; a limit of 0 is a real one.
  return impl_->speedLimit < 0.f ? topSpeed : impl_->speedLimit;
}

void VehicleController::setInputEnabled(bool on) {
  impl_->inputEnabled = on;
  impl_->gotInput = false;
  impl_->lastThrottle = 0.f;
  // With input off the reported brake is full, and switching it on clears it until the next move.
  impl_->lastBrake = on ? 0.f : 1.f;
  // A sleeping body is woken so that the vehicle responds to new input.
  if (physics::RigidBody* rb = impl_->body(); rb && on) rb->wakeUp();
}

bool VehicleController::inputEnabled() const {
  return impl_->inputEnabled;
}
float VehicleController::wheelSteerAngle() const {
  return impl_->steerAngle;
}
float VehicleController::wheelSpinAngle(int wheel) const {
  // An index outside 0 to 3 reads as 0 rather than past the array.
  return wheel >= 0 && wheel < 4 ? impl_->spin[static_cast<std::size_t>(wheel)] : 0.f;
}
bool VehicleController::wheelGrounded(int wheel) const {
  return wheel >= 0 && wheel < 4 && impl_->grounded[static_cast<std::size_t>(wheel)];
}
float VehicleController::appliedThrottle() const {
  return impl_->lastThrottle;
}
float VehicleController::appliedBrake() const {
  return impl_->lastBrake;
}

}  // namespace vehicle
