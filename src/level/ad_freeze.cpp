#include "level/ad_freeze.h"

#include "platform/ads_sdk/overlay.h"
#include "platform/engine/time.h"

namespace game {

void AdFreeze::update() {
  const bool adUp = ads_sdk::currentOverlay().has_value();
  const float scale = engine::Time::timeScale();
  if (adUp) {
    // A handler that ran behind the ad (OK, resume) set the scale it wants once the ad is gone.
    if (!holding_ || scale > 0.f) held_ = scale;
    holding_ = true;
    engine::Time::setTimeScale(0.f);
  } else if (holding_) {
    release();
  }
}

void AdFreeze::release() {
  if (!holding_) return;
  holding_ = false;
  engine::Time::setTimeScale(held_);
}

}  // namespace game
