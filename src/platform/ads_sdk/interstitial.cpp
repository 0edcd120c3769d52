/*
 * Shows a loaded interstitial and reports its closing. show() checks the load state, then asks the
 * simulation for an outcome, then tries to present the ad; a refusal on the way is traced here
 * without firing an event.
 */
#include "platform/ads_sdk/interstitial.h"

#include "platform/ads_sdk/overlay.h"
#include "platform/ads_sdk/sim_state.h"

namespace ads_sdk {

std::shared_ptr<Interstitial> Interstitial::create(std::string adUnitId) {
  return std::make_shared<Interstitial>(Token{}, std::move(adUnitId));
}

Interstitial::Interstitial(Token, std::string adUnitId)
    : AdBase(AdKind::Interstitial, std::move(adUnitId)) {}

void Interstitial::show() {
  if (!isLoaded()) {
    traceEvent("not shown: not loaded");
    return;
  }
  const ShowOutcome outcome = detail::decideShow(kind(), adUnitId());
  if (outcome.kind == ShowOutcome::Kind::FailToShow) {
    useUp();
    traceEvent("failed to show: " + outcome.error.toString());
    return;
  }
  // The bool is ignored: being closed early or running to the end leads to the same closed event.
  const bool shown = present(detail::currentConfig().interstitialSeconds, outcome, [this](bool) {
    traceEvent("closed");
    onClosed.fire(sender(), EventArgs{});
  });
  if (!shown) traceEvent("not shown: another ad is on screen");
}

void Interstitial::release() {
  auto keep = shared_from_this();  // the overlay may hold the last reference
  markReleased();
  // dropOverlay discards the end callback, so an ad released while showing goes off screen without
  // a closed event.
  detail::dropOverlay(this);
}

}  // namespace ads_sdk
