/*
 * Carries a simulated ad through loading, showing and closing. load has an outcome decided and
 * brings it back to applyLoad, which sets the loaded flag and fires the matching event; present
 * uses up that flag and opens the overlay. Callbacks hold the ad by shared_from_this and check
 * released_ when they run, so the ad must be owned by a shared_ptr before load, deliver or present
 * is called.
 */
#include "platform/ads_sdk/ad_base.h"

#include <algorithm>
#include <cmath>

#include "platform/ads_sdk/dispatch.h"
#include "platform/ads_sdk/overlay.h"
#include "platform/ads_sdk/sim_state.h"
#include "platform/engine/log.h"
#include "platform/engine/main_queue.h"

namespace ads_sdk {

AdBase::AdBase(AdKind kind, std::string adUnitId) : kind_(kind), adUnitId_(std::move(adUnitId)) {}

void AdBase::load(const AdRequest& request) {
  if (released_) {
    engine::log("ads_sdk: load of a released " + std::string(toString(kind_)) + " (" + adUnitId_ +
                ") ignored");
    return;
  }
  auto ticket = std::make_shared<detail::LoadTicket>(detail::beginLoad(kind_, adUnitId_, request));
  // Starts as a failure, so an outcome that is never filled in reports an internal error and not a
  // loaded ad.
  auto outcome =
      std::make_shared<LoadOutcome>(LoadOutcome::fail({"Internal error", error_code::kInternal}));
  detail::runThenDeliver([ticket, outcome] { *outcome = detail::decideLoad(*ticket); },
                         [self = shared_from_this(), outcome] {
                           if (!self->released_) self->applyLoad(*outcome);
                         },
                         ticket->dueRealTime);
}

void AdBase::applyLoad(const LoadOutcome& outcome) {
  // The newest outcome wins: a failed reload also clears the flag left by an earlier successful
  // load.
  loaded_ = outcome.filled;
  if (outcome.filled) {
    traceEvent("loaded");
    onLoaded.fire(sender(), EventArgs{});
  } else {
    traceEvent("failed to load: " + outcome.error.toString());
    onFailedToLoad.fire(sender(), AdFailedToLoadArgs{outcome.error});
  }
}

void AdBase::deliver(std::function<void()> event) {
  detail::postEvent(
      [self = shared_from_this(), event = std::move(event)] {
        // Checked when the event runs, not when it is posted, because the ad may be released in
        // between.
        if (!self->released_) event();
      },
      engine::mainQueue().now());
}

bool AdBase::present(double length, const ShowOutcome& outcome, std::function<void(bool)> onEnd) {
  const bool early = outcome.kind == ShowOutcome::Kind::CloseEarly;
  const double asked = std::isfinite(outcome.closeAfterSeconds) ? outcome.closeAfterSeconds : 0.0;
  // An early close is held within the ad's length: for 30 seconds, 45 becomes 30 and -2 becomes 0.
  // The length must not be negative, as std::clamp needs ordered bounds.
  const double closeAfter = early ? std::clamp(asked, 0.0, length) : length;
  // Tested before anything changes, so a refused ad stays loaded and can be shown later.
  if (currentOverlay()) return false;
  loaded_ = false;
  // Opening goes on the main queue first, so it stays ahead of an end due at once.
  deliver([this] {
    traceEvent("opening");
    onOpening.fire(sender(), EventArgs{});
  });
  auto end = [self = shared_from_this(), onEnd = std::move(onEnd)](bool watchedToEnd) {
    if (!self->released_) onEnd(watchedToEnd);
  };
  detail::openOverlay(this, OverlayState{kind_, adUnitId_, engine::mainQueue().now(), length},
                      closeAfter, !early, std::move(end));
  return true;
}

void AdBase::markReleased() {
  released_ = true;
  loaded_ = false;
}

void AdBase::traceEvent(std::string_view what) const {
  if (!engine::traceEnabled()) return;
  engine::trace("ad: " + std::string(toString(kind_)) + " " + std::string(what));
}

}  // namespace ads_sdk
