/*
 * Keeps the open alert dialogs on a stack guarded by one mutex. The showAlertDialog overloads pack
 * their texts into a dialog with one, two or three buttons, which is pushed once it passes the
 * shared checks. Queries and button presses concern the newest dialog; a press takes it off the
 * stack and then runs its callback, which brings the one below back on top.
 */
#include "platform/native_dialog/alert.h"

#include <mutex>

#include "platform/engine/log.h"
#include "platform/native_dialog/alert_overlay.h"

namespace native_dialog {
namespace {

// The UI draws and hit-tests the alert dialog through this.
[[maybe_unused]] const bool kOverlayRegistered = ui::registerOverlay(alertOverlay());

// Dialog and callback sit together, so closing takes both off the stack in one move.
struct Open {
  AlertDialog dialog;
  AlertCallback onButton;
};

struct State {
  std::mutex mutex;
  std::vector<Open> stack;  // newest last
};

// Built on first use, so static initialisers elsewhere can already reach it.
State& state() {
  static State s;
  return s;
}

const char* buttonName(AlertButton b) {
  switch (b) {
    case AlertButton::Positive:
      return "positive";
    case AlertButton::Negative:
      return "negative";
    case AlertButton::Neutral:
      return "neutral";
  }
  return "unknown";
}

// False means nothing was pushed and onButton will not be called. A title or a message alone is
// enough, but a button with no text refuses the whole dialog.
bool show(AlertDialog d, AlertCallback onButton) {
  if (d.title.empty() && d.message.empty()) {
    engine::log("native_dialog: an alert dialog with no title and no message is not shown");
    return false;
  }
  for (const std::string& b : d.buttons)
    if (b.empty()) {
      engine::log("native_dialog: alert dialog \"" + d.tag + "\" has a button with no text");
      return false;
    }
  if (engine::traceEnabled()) engine::trace("alert dialog: " + d.tag + " " + d.title);
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.stack.push_back(Open{std::move(d), std::move(onButton)});
  return true;
}

}  // namespace

bool showAlertDialog(std::string title, std::string message, std::string button,
                     std::string iconName, std::string tag, AlertCallback onButton) {
  return show(AlertDialog{std::move(title),
                          std::move(message),
                          {std::move(button)},
                          std::move(iconName),
                          std::move(tag)},
              std::move(onButton));
}

bool showAlertDialog(std::string title, std::string message, std::string positive,
                     std::string negative, std::string iconName, std::string tag,
                     AlertCallback onButton) {
  return show(AlertDialog{std::move(title),
                          std::move(message),
                          {std::move(positive), std::move(negative)},
                          std::move(iconName),
                          std::move(tag)},
              std::move(onButton));
}

bool showAlertDialog(std::string title, std::string message, std::string positive,
                     std::string negative, std::string neutral, std::string iconName,
                     std::string tag, AlertCallback onButton) {
  return show(AlertDialog{std::move(title),
                          std::move(message),
                          {std::move(positive), std::move(negative), std::move(neutral)},
                          std::move(iconName),
                          std::move(tag)},
              std::move(onButton));
}

// Returns a copy, so the caller can go on reading it after the lock is released, even if the
// dialog is closed meanwhile.
std::optional<AlertDialog> topAlert() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  if (s.stack.empty()) return std::nullopt;
  return s.stack.back().dialog;
}

// Counts the covered dialogs too, not just the one on top.
std::size_t alertCount() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  return s.stack.size();
}

bool pressAlertButton(AlertButton button) {
  Open closed;
  {
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (s.stack.empty()) {
      engine::log(std::string("native_dialog: no alert dialog is up for its ") +
                  buttonName(button) + " button");
      return false;
    }
    // The enum's value is the index into the buttons, which the overloads fill in the order
    // positive, negative, neutral. With two buttons a value of 2 is refused, and the dialog stays
    // up.
    if (static_cast<std::size_t>(button) >= s.stack.back().dialog.buttons.size()) {
      engine::log("native_dialog: alert dialog \"" + s.stack.back().dialog.tag + "\" has no " +
                  buttonName(button) + " button");
      return false;
    }
    // Taken off the stack under the lock, so two presses at once cannot both answer the same
    // dialog. The local copy keeps the tag alive for the callback.
    closed = std::move(s.stack.back());
    s.stack.pop_back();
  }
  // Outside the lock: the callback may open the next dialog.
  if (closed.onButton) closed.onButton(closed.dialog.tag, button);
  return true;
}

// Drops the open dialogs without calling their callbacks.
void resetAlerts() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.stack.clear();
}

}  // namespace native_dialog
