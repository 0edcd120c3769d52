/*
 * Keeps a mutex-guarded list of messages, each with the clock time at which it ends. Showing one
 * appends it; no timer removes it, so the next read drops whatever has expired before copying out
 * the rest with their remaining seconds.
 */
#include "platform/native_dialog/toast.h"

#include <algorithm>
#include <mutex>

#include "platform/engine/log.h"
#include "platform/engine/main_queue.h"
#include "platform/native_dialog/toast_overlay.h"

namespace native_dialog {
namespace {

// The UI draws and hit-tests the toasts through this.
[[maybe_unused]] const bool kOverlayRegistered = ui::registerOverlay(toastOverlay());

struct Shown {
  std::string text;
  double until;  // main queue clock
};

struct State {
  std::mutex mutex;
  std::vector<Shown> toasts;
};

State& state() {
  static State s;
  return s;
}

}  // namespace

double toastSeconds(ToastLength length) {
  return length == ToastLength::Long ? 3.5 : 2.0;
}

void showToast(std::string text, ToastLength length) {
  if (text.empty()) {
    engine::log("native_dialog: a toast with no text is not shown");
    return;
  }
  // Must come before the move below, which takes the text away.
  if (engine::traceEnabled()) engine::trace("toast: " + text);
  const double until = engine::mainQueue().now() + toastSeconds(length);
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.toasts.push_back(Shown{std::move(text), until});
}

std::vector<Toast> activeToasts() {
  std::vector<Toast> active;
  activeToasts(active);
  return active;
}

void activeToasts(std::vector<Toast>& out) {
  const double now = engine::mainQueue().now();
  State& s = state();
  std::lock_guard lock(s.mutex);
  // A toast ending exactly now goes too, so each timeLeft handed out is above zero. The whole list
  // is checked because ends are not in order: a long toast shown at 0.0 ends at 3.5, a short one
  // shown at 1.0 at 3.0.
  std::erase_if(s.toasts, [now](const Shown& t) { return t.until <= now; });
  // Assigned over the list's earlier entries, so that their strings keep their room.
  out.resize(s.toasts.size());
  for (std::size_t i = 0; i < s.toasts.size(); ++i) {
    out[i].text = s.toasts[i].text;
    out[i].timeLeft = s.toasts[i].until - now;
  }
}

void resetToasts() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.toasts.clear();
}

}  // namespace native_dialog
