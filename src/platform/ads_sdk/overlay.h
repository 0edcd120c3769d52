#pragma once
// The full-screen ad on screen, if any: one interstitial or rewarded video at a time, for a
// renderer to draw and tests to read. Main thread only.
#include <functional>
#include <optional>
#include <string>

#include "platform/ads_sdk/ad_types.h"

namespace ads_sdk {

struct OverlayState {
  AdKind kind;
  std::string adUnitId;
  double shownAt;  // main queue clock
  double length;   // seconds until it closes by itself
};

std::optional<OverlayState> currentOverlay();
const OverlayState* shownOverlay();  // the same without a copy; valid until the ad changes
void closeOverlay();  // the ad's close control: off screen now, closed without a reward

namespace detail {
// Puts an ad on screen (none may be up) until `closeAfter` seconds; then, or at closeOverlay,
// `onEnd` runs on the main queue with whether it was watched to the end.
void openOverlay(const void* owner, OverlayState state, double closeAfter, bool watchedToEnd,
                 std::function<void(bool watchedToEnd)> onEnd);
void dropOverlay(const void* owner);  // a released ad: off screen, no end
void resetOverlay();
}  // namespace detail

}  // namespace ads_sdk
