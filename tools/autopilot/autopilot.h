#pragma once
// The bot that plays as a person would: it looks at what is on screen and answers it after a
// human pause. It accepts the terms-of-service dialog, goes through the menus, answers the
// level's dialogs, walks where the level starts on foot and drives the bus along the level's
// waypoint path through the on-screen controls.
#include <memory>
#include <vector>

#include "autopilot/dialog_answers.h"
#include "autopilot/level_driver.h"
#include "autopilot/skill.h"
#include "platform/engine/subsystem.h"

namespace autopilot {

class Autopilot : public engine::Subsystem {
 public:
  static constexpr double kThinkSeconds = 1.0;  // real time before answering a dialog
  Autopilot();
  void beforeFrame(engine::Engine& engine) override;
  const LevelDriver& driver() const { return driver_; }

 private:
  void releaseAll();

  double termsSeenAt_ = -1.0;
  double adCloseSeenAt_ = -1.0;  // real time the interstitial's close control showed from
  std::vector<std::unique_ptr<Skill>> skills_;
  DialogAnswers dialogs_{kThinkSeconds};
  LevelDriver driver_;
};

}  // namespace autopilot
