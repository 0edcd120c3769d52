#pragma once
// Fails a bot's run (monkey or autopilot) when the game can no longer go on: no shown control
// that a finger can reach does anything for 30 s of frame time, or a level is frozen (time scale
// 0) with no dialog up that has a live button and no full-screen overlay that will go by itself.
// It logs one line "stuck: scene S, dialogs D, at T s: why" and quits with status 3.
#include <string>
#include <vector>

#include "platform/engine/subsystem.h"
#include "platform/ui/live_controls.h"

namespace game {

class Watchdog : public engine::Subsystem {
 public:
  static constexpr double kNoControlSeconds = 30.0;
  static constexpr double kFrozenSeconds = 3.0;  // a scene change or a dialog's fade in between
  static constexpr double kLookEvery = 0.25;     // seconds of frame time between looks
  static constexpr int kExitStatus = 3;

  void endOfFrame(engine::Engine& engine) override;
  bool stuck() const { return stuck_; }

 private:
  void fail(engine::Engine& engine, const std::string& dialogs, const std::string& why);

  // Kept from look to look, so that a look allocates nothing.
  std::vector<ui::LiveControl> live_;
  std::vector<engine::SceneObject*> dialogs_;
  double nextLook_ = 0.0;
  double lastLive_ = -1.0;     // frame time some control was live at
  double frozenSince_ = -1.0;  // frame time the level froze with no live dialog
  bool stuck_ = false;
};

}  // namespace game
