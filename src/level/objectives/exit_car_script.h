#pragma once
// The way out of the bus on the passenger levels, the four bus slots both swaps use, and the
// dance offer after the traffic stop that completes the level.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace audio {
class AudioSource;
}
namespace physics {
class RigidBody;
}

namespace game {

class ExitCarScript : public engine::Behaviour {
 public:
  static constexpr float kDanceDialogDelay = 1.f;  // after the traffic stop's OK
  static constexpr float kDanceStartDelay = 1.f;   // after the yes button
  static constexpr float kCompleteAfterDance = 18.f;
  static constexpr float kCompleteWithoutDance = 2.f;

  engine::Ref<engine::SceneObject> playerPos1, playerPos2, playerPos3, playerPos4;  // exit points
  engine::Ref<engine::SceneObject> player;
  engine::Ref<engine::SceneObject> joystick;
  engine::Ref<physics::RigidBody> carKinematic1, carKinematic2, carKinematic3, carKinematic4;
  engine::Ref<engine::SceneObject> playerCom;  // the walking character's camera target
  engine::Ref<engine::SceneObject> exitCarButton;
  engine::Ref<engine::SceneObject> PlayerAnimator;  // holds the child "Harry"
  std::string DancerAnimator;                       // kept for the scene; nothing reads it
  engine::Ref<engine::SceneObject> FakePoliceMan;
  engine::Ref<engine::SceneObject> MyJoystick;  // hidden by the traffic stop
  engine::Ref<audio::AudioSource> GPsound;
  engine::Ref<audio::AudioSource> Dancesound;
  engine::Ref<engine::SceneObject> DanceDialog;
  engine::Ref<engine::SceneObject> speedmeter;

  void ExitCarClicked();     // back on foot beside the bus; every bus frozen
  void CarKinematicFalse();  // every bus driven by physics again
  void OkButtonclicked();    // the traffic stop's OK: closes it, dance offer 1 s later
  void DanceDialogYesButtonClicked();
  void DanceDialogNoButtonClicked();
  void InvokeGameCompleteAfterDance();    // Gamecomplete in 18 s
  void InvokeGameCompleteWithoutDance();  // Gamecomplete in 2 s
  void Gamecomplete();                    // the gameplay controller's ShowGameComplete
  static void describe();

 private:
  void ShowDancingDialog();
  void StartDance();
  void SetAllKinematic(bool on);
};

}  // namespace game
