#pragma once
// The bot that plays as a person would: it looks at what is on screen and answers it after a
// human pause. For now it knows the start-up: it accepts the terms-of-service dialog.
#include "platform/engine/subsystem.h"

namespace autopilot {

class Autopilot : public engine::Subsystem {
 public:
  static constexpr double kThinkSeconds = 1.0;  // real time before answering a dialog
  void beforeFrame(engine::Engine& engine) override;

 private:
  double termsSeenAt_ = -1.0;
};

}  // namespace autopilot
