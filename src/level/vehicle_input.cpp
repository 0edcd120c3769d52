/*
 * Gathers driving demands from controls, tilt and gamepad and passes them to the vehicle. The
 * operations mostly just store a demand; onFrame refreshes steering from tilt or pad and moves the
 * camera, and handOver limits the stored values, moves the vehicle and publishes its speed for the
 * speedometer. istilt and padSteer_ decide who owns steerInput: with neither set, the last
 * SetSteerInput value stands.
 */
#include "level/vehicle_input.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game_state/settings_keys.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/settings_store.h"
#include "platform/engine/time.h"
#include "platform/engine/type_registry.h"
#include "platform/input/input.h"
#include "platform/render/lens_flare.h"
#include "platform/vehicle/vehicle_controller.h"
#include "game_state/player_settings.h"

namespace game {
namespace {

// std::clamp lets NaN through, so callers test here first; a refused value leaves the earlier
// demand in place, and the log names the operation.
bool Finite(float v, const char* operation) {
  if (std::isfinite(v)) return true;
  engine::log(std::string(operation) + ": ignored a value that is not a number");
  return false;
}

void SwitchFlare(engine::SceneObject* o, bool on) {
  if (auto* flare = o ? o->getComponent<render::LensFlare>() : nullptr) flare->setEnabled(on);
}

}  // namespace

void VehicleInput::onCreated() {
  // The camera may not be there yet at creation, so onStart looks again if this finds none.
  followSettings = vehicle::FollowCamera::main();
}

void VehicleInput::onStart() {
  throttleInput = steerInput = handbrakeInput = 0.f;
  isBrakeHeld = false;
  isDrift = true;
  istilt = false;
  padSteer_ = false;
  if (!followSettings) followSettings = vehicle::FollowCamera::main();
}

void VehicleInput::SetRaceInput(float value) {
  if (Finite(value, "SetRaceInput")) throttleInput = std::clamp(value, -1.f, 1.f);
}

// Braking shares throttleInput with driving, so brakeup leaves the demand at 0 and not at its
// value before the brake; driving resumes with the next SetRaceInput.
void VehicleInput::brakedown() {
  throttleInput = -1.f;
  isBrakeHeld = true;
  SetBrakeLights(true);
}

void VehicleInput::brakeup() {
  throttleInput = 0.f;
  isBrakeHeld = false;
  SetBrakeLights(false);
}

void VehicleInput::SetSteerInput(float value) {
  if (!Finite(value, "SetSteerInput")) return;
  // Both flags must go, or the next onFrame would overwrite the value with tilt or pad. The value
  // is stored as given; handOver clamps it.
  istilt = false;
  padSteer_ = false;
  steerInput = value;
}

void VehicleInput::SetTilt() {
  istilt = true;
  padSteer_ = false;
  // Read at once, so a physics step before the next onFrame already steers by tilt.
  steerInput = player::TiltSteer(input::acceleration().x);
}

// A pad steers with its stick or d-pad; in tilt mode the steering buttons it is bound to are
// hidden, so it takes the wheel itself at its first touch.
bool VehicleInput::PadTouched() {
  using input::Key;
  // Throttle and brake controls count as well as steering ones, so the first press of A or a
  // trigger also ends tilt.
  for (Key k : {Key::PadLeft, Key::PadRight, Key::PadUp, Key::PadDown, Key::PadDpadLeft,
                Key::PadDpadRight, Key::PadA, Key::PadLeftTrigger, Key::PadRightTrigger})
    if (input::getKey(k)) return true;
  return input::getAxis("Pad X") != 0.f;
}

void VehicleInput::DriftButtonClicked() {
  engine::SceneObject* indicator = DriftIndicator.get();
  vehicle::VehicleController* v = vehicle();
  // isDrift tells what the next press does, not the current state: true switches drifting on by
  // taking traction control off. It flips even when indicator or vehicle is absent.
  if (isDrift) {
    if (indicator) indicator->setShown(true);
    if (v) v->setTractionControl(false);
  } else {
    if (indicator) indicator->setShown(false);
    if (v) v->setTractionControl(true);
  }
  isDrift = !isDrift;
}

void VehicleInput::ResetCar() {
  if (vehicle::VehicleController* v = vehicle()) v->requestReset();
}

void VehicleInput::onFrame() {
  if (vehicle::FollowCamera* cam = followSettings.get()) {
    // Holding the brake draws the camera in, releasing lets it out again: from 12 to 9 at 0.6 per
    // second takes 5 seconds. The upper limit is applied only while the brake is free.
    const float step = kBrakeZoomSpeed * engine::Time::delta();
    float d = cam->distance;
    if (isBrakeHeld) d -= step;
    if (d < minCameraDistance) d = minCameraDistance;
    if (!isBrakeHeld) {
      d += step;
      if (d > maxCameraDistance) d = maxCameraDistance;
    }
    cam->distance = d;
  }
  // Decided before the steering is read below, so the pad already steers in the frame of its first
  // touch.
  if (istilt && PadTouched()) {
    istilt = false;
    padSteer_ = true;
    engine::log("Gamepad steering takes over from tilt");
  }
  if (istilt) steerInput = player::TiltSteer(input::acceleration().x);
  if (padSteer_) {
    float pad = input::getAxis("Pad X");
    // The d-pad overrides the stick, and right, tested last, wins if both directions are held.
    if (input::getKey(input::Key::PadDpadLeft)) pad = -1.f;
    if (input::getKey(input::Key::PadDpadRight)) pad = 1.f;
    steerInput = pad;
  }
}

void VehicleInput::handOver(vehicle::VehicleController& v) {
  float steer = player::ShapeSteer(std::clamp(steerInput, -1.f, 1.f));
  // One signed demand splits into two pedals: -0.5 gives throttle 0 and brake 0.5, 0.5 gives
  // throttle 0.5 and brake 0, so both are never pressed together.
  const float throttle = std::clamp(throttleInput, 0.f, 1.f);
  const float brake = std::clamp(-throttleInput, 0.f, 1.f);
  float handbrake = std::clamp(handbrakeInput, 0.f, 1.f);
  // At the stunt finish the bus is held on its handbrake at full left lock.
  if (StuntFinalPositionShared::isOver) {
    steer = -1.f;
    handbrake = 1.f;
  }
  v.move(steer, throttle, brake, handbrake);
  // The sign is kept, so reversing is published as a negative speed; SpeedMeter takes the absolute
  // value.
  engine::settings().setFloat(keys::BusSpeed, v.forwardSpeed());
}

void VehicleInput::SetBrakeLights(bool on) {
  // The flares are found by name below this object: the one under "body" and its first child. A
  // model without them brakes with no lights.
  engine::SceneObject* body = object().findChild("body");
  engine::SceneObject* flare = body ? body->findChild("BackLightFlare") : nullptr;
  if (!flare) return;
  SwitchFlare(flare, on);
  SwitchFlare(flare->child(0), on);
}

void VehicleInput::describe() {
  engine::describeType<VehicleInput>("VehicleInput")
      .base<vehicle::VehicleInputBase>()
      .field("DriftIndicator", &VehicleInput::DriftIndicator)
      .field("minCameraDistance", &VehicleInput::minCameraDistance)
      .field("maxCameraDistance", &VehicleInput::maxCameraDistance)
      .op("SetRaceInput", &VehicleInput::SetRaceInput)
      .op("brakedown", &VehicleInput::brakedown)
      .op("brakeup", &VehicleInput::brakeup)
      .op("SetSteerInput", &VehicleInput::SetSteerInput)
      .op("SetTilt", &VehicleInput::SetTilt)
      .op("DriftButtonClicked", &VehicleInput::DriftButtonClicked)
      .op("ResetCar", &VehicleInput::ResetCar);
}

}  // namespace game
