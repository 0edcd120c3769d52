#pragma once
// The player bus's input component: the driving operations the HUD controls call, and the
// hand-over of those demands to the vehicle on every physics step. One throttle demand drives
// forward when positive and brakes (then reverses, once stopped) when negative.
#include "game_state/shared_values.h"
#include "platform/engine/handle.h"
#include "platform/vehicle/follow_camera.h"
#include "platform/vehicle/vehicle_input_base.h"

namespace game {

class VehicleInput : public vehicle::VehicleInputBase, public VehicleInputShared {
 public:
  static constexpr float kBrakeZoomSpeed = 0.6f;  // camera distance units per second

  // Scene fields
  engine::Ref<engine::SceneObject> DriftIndicator;  // shown while drifting is on
  float minCameraDistance = 9.f;                    // brake zoom limits of the follow camera
  float maxCameraDistance = 12.f;

  // Demands, as the controls left them
  float throttleInput = 0.f;  // -1..1
  float steerInput = 0.f;     // -1 full left .. 1 full right
  float handbrakeInput = 0.f;
  bool isBrakeHeld = false;
  bool isDrift = true;  // the next drift press switches drifting on
  engine::Ref<vehicle::FollowCamera> followSettings;

  void SetRaceInput(float value);   // throttle demand
  void brakedown();                 // full brake, brake lights on
  void brakeup();                   // brake released, brake lights off
  void SetSteerInput(float value);  // leaves tilt steering
  void SetTilt();                   // steer by the device's tilt from now on
  void DriftButtonClicked();        // drifting on, off, on...
  void ResetCar();                  // upright at the next physics step

  void onCreated() override;
  void onStart() override;
  void onFrame() override;
  static void describe();

 protected:
  void handOver(vehicle::VehicleController& vehicle) override;

 private:
  void SetBrakeLights(bool on);
  static bool PadTouched();
  bool padSteer_ = false;  // a pad took over from tilt
};

}  // namespace game
