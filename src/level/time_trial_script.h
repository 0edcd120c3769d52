#pragma once
// The time-trial clock: a 3D text standing in the level that counts the time left down on the
// game clock. Gates add to the shared time left; when it runs out the run fails, once.
#include <string>

#include "game_state/shared_values.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/render/text3d.h"

namespace game {

class TimeTrialScript : public engine::Behaviour, public TimeTrialScriptShared {
 public:
  float leveltime = 0.f;               // seconds the player has at the start (scene)
  engine::Ref<render::Text3D> mytext;  // the 3D text on this object, found at the start
  bool iscurrenttime = false;          // running; cleared for good when the time ran out

  void showgameover();  // stops the clock and fails the run
  // The clock's text: whole minutes, " : " or " : 0", whole seconds (75.9 -> "1 : 15").
  static std::string ToMinuteSeconds(float time);

  void onStart() override;
  void onFrame() override;
  static void describe();
};

}  // namespace game
