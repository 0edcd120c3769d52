#include "autopilot/autopilot.h"

#include <glm/vec2.hpp>

#include "platform/ads_sdk/ad_overlays.h"
#include "platform/consent/terms_dialog.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/screen.h"
#include "platform/ui/overlay_layout.h"
#include "platform/ui/pointers.h"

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
      // Through the dialog's control, as a player taps it (and so a recording holds the tap).
      if (!ui::tapOverlay(ui::OverlayPart::AcceptTerms)) consent::acceptTerms();
      termsSeenAt_ = -1.0;
    }
    return;
  }
  termsSeenAt_ = -1.0;
  const ui::OverlayLayout overlays =
      ui::layoutOverlays(glm::vec2(engine::Screen::width(), engine::Screen::height()));
  const auto* ad = overlays.find<ads_sdk::AdLayout>();
  if (ad && ad->kind == ads_sdk::AdKind::Interstitial) {
    // A full-screen ad: hands off the controls, and close it once its close control shows.
    releaseAll();
    if (!ad->closeShown) {
      adCloseSeenAt_ = -1.0;
    } else if (adCloseSeenAt_ < 0.0) {
      adCloseSeenAt_ = now;
    } else if (now - adCloseSeenAt_ >= kThinkSeconds) {
      engine::trace("autopilot: closes the interstitial");
      ui::tapOverlay(ui::OverlayPart::CloseAd);
      adCloseSeenAt_ = -1.0;
    }
    return;
  }
  adCloseSeenAt_ = -1.0;
  for (std::size_t i = 0; i < skills_.size(); ++i) {
    if (!skills_[i]->step(engine)) continue;
    for (std::size_t j = i + 1; j < skills_.size(); ++j) skills_[j]->letGo();
    driver_.letGo();
    return;
  }
  if (ui::overlayModal(overlays)) {
    releaseAll();  // nothing under a full-screen overlay can be pressed
    return;
  }
  dialogs_.step(engine);
  driver_.step(engine);
}

void Autopilot::releaseAll() {
  for (auto& skill : skills_) skill->letGo();
  driver_.letGo();
}

}  // namespace autopilot
