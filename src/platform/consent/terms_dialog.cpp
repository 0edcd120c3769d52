/*
 * Holds at most one terms dialog in a single state object, along with the callback to run on
 * acceptance and the function that opens links. showTermsDialog fills that state, and accepting it
 * empties the dialog and callback before the callback runs. The opener is kept apart from the
 * dialog: accepting leaves it in place, so one set before a dialog is shown still serves the next.
 */
#include "platform/consent/terms_dialog.h"

#include "platform/consent/terms_overlay.h"
#include "platform/engine/log.h"

namespace consent {
namespace {

// The UI draws and hit-tests the terms dialog through this.
[[maybe_unused]] const bool kOverlayRegistered = ui::registerOverlay(termsOverlay());

void logOpen(const std::string& address) {
  engine::log("Open URL: " + address);
}

struct State {
  std::optional<TermsDialog> dialog;
  std::function<void()> onClosed;
  std::function<void(const std::string&)> opener = logOpen;
};

// Built on first use, so code that runs during static initialisation of another source file still
// finds it constructed.
State& state() {
  static State s;
  return s;
}

}  // namespace

bool showTermsDialog(std::string termsLink, std::string privacyLink,
                     std::function<void()> onClosed) {
  State& s = state();
  if (s.dialog) {
    engine::log("consent: a terms dialog is already shown; the new one is ignored");
    return false;
  }
  s.dialog = TermsDialog{std::move(termsLink), std::move(privacyLink)};
  s.onClosed = std::move(onClosed);
  if (engine::traceEnabled()) engine::trace("dialog: terms of service shown");
  return true;
}

bool termsDialogVisible() {
  return state().dialog.has_value();
}

std::optional<TermsDialog> termsDialog() {
  return state().dialog;
}

void acceptTerms() {
  State& s = state();
  if (!s.dialog) return;
  // Taken first, so the callback may show the next dialog.
  std::function<void()> onClosed = std::move(s.onClosed);
  // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
  s.onClosed = nullptr;
  s.dialog.reset();
  if (onClosed) onClosed();
}

bool openTermsLink(int i) {
  State& s = state();
  if (!s.dialog) {
    engine::log("consent: no terms dialog is shown; link " + std::to_string(i) + " not opened");
    return false;
  }
  if (i != 0 && i != 1) {
    engine::log("consent: the terms dialog has links 0 and 1, not " + std::to_string(i));
    return false;
  }
  // A copy: the opener may replace itself.
  auto opener = s.opener;
  opener(i == 0 ? s.dialog->termsLink : s.dialog->privacyLink);
  return true;
}

void openAddress(const std::string& address) {
  auto opener = state().opener;  // a copy: the opener may replace itself
  opener(address);
}

void setLinkOpener(std::function<void(const std::string&)> opener) {
  // The stored opener is never empty, which the two opening functions rely on: they call it
  // without testing it.
  state().opener = opener ? std::move(opener) : logOpen;
}

void resetTermsDialog() {
  state() = State{};
}

}  // namespace consent
