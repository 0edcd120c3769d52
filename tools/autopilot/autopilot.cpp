#include "autopilot/autopilot.h"

#include "platform/consent/terms_dialog.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace autopilot {

void Autopilot::beforeFrame(engine::Engine& engine) {
  const double now = engine.clock().unscaledTime;
  if (consent::termsDialogVisible()) {
    if (termsSeenAt_ < 0) termsSeenAt_ = now;
    if (now - termsSeenAt_ >= kThinkSeconds) {
      engine::trace("autopilot: accepts the terms of service");
      consent::acceptTerms();
      termsSeenAt_ = -1.0;
    }
    return;
  }
  termsSeenAt_ = -1.0;
  dialogs_.step(engine);
  driver_.step(engine);
}

}  // namespace autopilot
