#include "platform/ads_sdk/overlay.h"

#include <cstdint>

#include "platform/ads_sdk/ad_overlays.h"
#include "platform/ads_sdk/dispatch.h"
#include "platform/engine/main_queue.h"

namespace ads_sdk {
namespace {

// The UI draws and hit-tests the full-screen ad through this.
[[maybe_unused]] const bool kOverlayRegistered = ui::registerOverlay(adOverlay());

struct Overlay {
  std::optional<OverlayState> state;
  const void* owner = nullptr;
  std::function<void(bool)> onEnd;
  std::uint64_t token = 0;  // changes whenever the overlay does, so a stale end does nothing
};

Overlay& overlay() {
  static Overlay o;
  return o;
}

// Takes the overlay off screen and hands back what should run for its end.
std::function<void(bool)> takeDown() {
  Overlay& o = overlay();
  std::function<void(bool)> onEnd = std::move(o.onEnd);
  o.state.reset();
  o.owner = nullptr;
  o.onEnd = nullptr;
  ++o.token;
  return onEnd;
}

}  // namespace

std::optional<OverlayState> currentOverlay() {
  return overlay().state;
}

const OverlayState* shownOverlay() {
  const std::optional<OverlayState>& s = overlay().state;
  return s ? &*s : nullptr;
}

void closeOverlay() {
  if (!overlay().state) return;
  std::function<void(bool)> onEnd = takeDown();
  detail::postEvent([onEnd = std::move(onEnd)] { onEnd(false); }, engine::mainQueue().now());
}

namespace detail {

void openOverlay(const void* owner, OverlayState state, double closeAfter, bool watchedToEnd,
                 std::function<void(bool)> onEnd) {
  Overlay& o = overlay();
  const double due = state.shownAt + closeAfter;
  o.state = std::move(state);
  o.owner = owner;
  o.onEnd = std::move(onEnd);
  const std::uint64_t token = ++o.token;
  postEvent(
      [token, watchedToEnd] {
        if (overlay().token != token) return;
        takeDown()(watchedToEnd);
      },
      due);
}

void dropOverlay(const void* owner) {
  if (overlay().state && overlay().owner == owner) takeDown();
}

void resetOverlay() {
  takeDown();
}

}  // namespace detail
}  // namespace ads_sdk
