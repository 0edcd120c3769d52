#pragma once
// The nitro boost of the player bus. While on it pushes the bus forward up to a speed limit,
// widens the main camera's view, shows two afterburners and drains the nitro bar; the bar refills
// the moment the boost is off. The nitro button and boost pads tagged "nitro" switch it on.
#include "game_state/shared_values.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/physics/rigid_body.h"
#include "platform/ui/widgets.h"
#include "platform/vehicle/follow_camera.h"

namespace game {

class VehicleNitro : public engine::Behaviour, public VehicleNitroShared {
 public:
  enum Mode : int { Acceleration = 0, Impulse = 1 };  // only Acceleration pushes
  static constexpr float kDrainPerSecond = 0.3f;      // a full bar lasts 3.33 s
  static constexpr float kWidenPerSecond = 40.f;      // degrees of view
  static constexpr float kNarrowPerSecond = 60.f;

  int mode = Acceleration;
  float value = 10.f;               // extra forward acceleration, units/s^2
  float maxVelocity = 50.f;         // pushes only below this speed, units/s
  float startLook = 60.f;           // the camera's normal field of view, degrees
  float EndLook = 60.f;             // its field of view at full boost
  engine::Ref<ui::Image> nitrobar;  // fill = boost left, 0..1
  bool nitrobarimage = false;
  bool isnitrofinish = false;
  engine::Ref<engine::SceneObject> Car1AfterBurner1;  // "Afterburner1", found at creation
  engine::Ref<engine::SceneObject> Car1AfterBurner2;  // "Afterburner2"
  engine::Ref<engine::SceneObject> Nitrobutton1;
  engine::Ref<vehicle::FollowCamera> MainCameraController;
  engine::Ref<physics::RigidBody> m_rigidbody;  // this object's body, when enabled
  bool isNitro = false;                         // pushed on the latest step; holds the widened view
  bool isambient = false;

  void NitroButtonClickedDown1();  // boost on
  void NitroButtonClickedUp1();    // boost off

  float barFill() const;  // the bar's fill, or the bar kept here when the scene gives none

  void onCreated() override;
  void onEnabled() override;
  void onStart() override;
  void onFrame() override;
  void onPhysicsStep() override;
  void onTriggerEnter(physics::Collider& other) override;
  void onTriggerLeave(physics::Collider& other) override;
  static void describe();

 private:
  void setBarFill(float fill);
  void ShowAfterburners(bool shown);
  void SetSpeedLimit(bool boosting);
  float ownFill_ = 1.f;
};

}  // namespace game
