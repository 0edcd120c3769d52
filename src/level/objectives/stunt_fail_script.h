#pragma once
// On the fall volume. A bus that drops into it is put back at the respawn pose while lives
// remain; then it is held frozen and offered one revive for a rewarded video; after that a fall
// ends the run with the game-over sequence.
#include "game_state/shared_values.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/handle.h"
#include "platform/physics/rigid_body.h"
#include "platform/ui/widgets.h"

namespace game {

class AdsPluginScript;

class StuntFailScript : public engine::Behaviour, public StuntFailScriptShared {
 public:
  static constexpr float kGameOverDelay = 2.f;

  bool isgamefail = false;  // the game-over sequence has run: falls are ignored
  engine::Ref<ui::Image> failedimage;
  engine::Ref<physics::RigidBody> rb;  // the body of the bus that fell

  void Respawn();       // the bus to the respawn pose, moving again
  void Gameovershow();  // hides the lives panel; the game-over sequence 2 s later

  void onStart() override;
  void onEnabled() override;
  void onDisabled() override;
  void onDestroyed() override;
  void onTriggerEnter(physics::Collider& other) override;
  static void describe();

 private:
  void DoRevive();  // the rewarded video was watched
  void show();      // the game-over sequence
  void Attach();
  void Detach();
  engine::Ref<AdsPluginScript> ads_;
  engine::Event::ListenerId listener_ = 0;
};

}  // namespace game
