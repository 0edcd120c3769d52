#include "autopilot/autopilot.h"

#include "platform/consent/terms_dialog.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace autopilot {

Autopilot::Autopilot() {
  for (auto make : {MakeStuntSkill, MakeMenuSkill, MakeShopSkill, MakeOnFootSkill})
    if (std::unique_ptr<Skill> skill = make()) skills_.push_back(std::move(skill));
}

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
  for (std::size_t i = 0; i < skills_.size(); ++i) {
    if (!skills_[i]->step(engine)) continue;
    for (std::size_t j = i + 1; j < skills_.size(); ++j) skills_[j]->letGo();
    driver_.letGo();
    return;
  }
  dialogs_.step(engine);
  driver_.step(engine);
}

}  // namespace autopilot
