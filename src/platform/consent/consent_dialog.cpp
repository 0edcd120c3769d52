/*
 * Holds at most one consent dialog and turns the player's answers into stored settings. Showing a
 * dialog loads earlier answers into its toggles, flipping changes only that held state, and
 * accepting writes it out; closing drops it. The overlay is registered during static
 * initialization, and it reads the dialog and sends input back through the functions here.
 */
#include "platform/consent/consent_dialog.h"

#include <algorithm>

#include "platform/consent/consent_overlay.h"
#include "platform/consent/terms_dialog.h"
#include "platform/engine/log.h"
#include "platform/engine/settings_store.h"

namespace consent {
namespace {

// The UI draws and hit-tests the consent dialog through this.
[[maybe_unused]] const bool kOverlayRegistered = ui::registerOverlay(consentOverlay());

// Stored as 0 (no) or 1 (yes); an absent key is a section never answered.
constexpr int kNo = 0;
constexpr int kYes = 1;

struct State {
  std::optional<ConsentDialog> dialog;
};

State& state() {
  static State s;
  return s;
}

// Shared guard for player input: `what` names the refused action in the log.
bool checkDialog(const char* what) {
  if (state().dialog) return true;
  engine::log(std::string("consent: no consent dialog is shown; ") + what + " ignored");
  return false;
}

}  // namespace

bool ConsentDialog::addToggle(std::string id, std::string title, std::string description,
                              bool initialValue) {
  if (id.empty()) {
    engine::log("consent: a toggle section needs an id; \"" + title + "\" not added");
    return false;
  }
  // The id makes up the settings key, so two sections sharing one would overwrite each other's
  // answer.
  if (std::any_of(sections.begin(), sections.end(),
                  [&](const ToggleSection& s) { return s.id == id; })) {
    engine::log("consent: the dialog already has a section \"" + id + "\"");
    return false;
  }
  sections.push_back(ToggleSection{std::move(id), std::move(title), std::move(description),
                                   initialValue, initialValue});
  return true;
}

void ConsentDialog::addPrivacyLinks(const std::vector<std::string>& addresses) {
  for (const std::string& a : addresses)
    if (!a.empty()) privacyLinks.push_back(a);
}

bool showConsentDialog(ConsentDialog dialog) {
  State& s = state();
  if (s.dialog) {
    engine::log("consent: a consent dialog is already shown; the new one is ignored");
    return false;
  }
  for (ToggleSection& section : dialog.sections) {
    // A stored answer beats the section's default: with an initial value of true and a stored No,
    // the toggle starts off. Only Unknown falls back to the default.
    const ConsentState stored = consentState(section.id);
    section.value =
        stored == ConsentState::Unknown ? section.initialValue : stored == ConsentState::Yes;
  }
  s.dialog = std::move(dialog);
  if (engine::traceEnabled()) engine::trace("dialog: consent shown");
  return true;
}

bool consentDialogVisible() {
  return state().dialog.has_value();
}

// Returns a copy, so changing it does not touch the dialog on screen, and it stays valid after
// that one closes.
std::optional<ConsentDialog> consentDialog() {
  return state().dialog;
}

bool flipConsentToggle(std::size_t section) {
  if (!checkDialog("toggle")) return false;
  auto& sections = state().dialog->sections;
  // Checked against the dialog as it is now, since the index comes from outside.
  if (section >= sections.size()) {
    engine::log("consent: the dialog has " + std::to_string(sections.size()) +
                " sections; toggle " + std::to_string(section) + " ignored");
    return false;
  }
  sections[section].value = !sections[section].value;
  return true;
}

bool openConsentLink(std::size_t i) {
  if (!checkDialog("link")) return false;
  const auto& links = state().dialog->privacyLinks;
  if (i >= links.size()) {
    engine::log("consent: the dialog has " + std::to_string(links.size()) + " links; link " +
                std::to_string(i) + " not opened");
    return false;
  }
  const std::string address = links[i];  // the opener may close the dialog
  openAddress(address);
  return true;
}

void acceptConsentDialog() {
  State& s = state();
  if (!s.dialog) return;
  // The answers are moved out and the dialog cleared before the store is written, so it no longer
  // counts as visible during the writes. Moving alone would leave the optional filled, hence the
  // reset.
  const ConsentDialog answered = std::move(*s.dialog);
  s.dialog.reset();
  for (const ToggleSection& section : answered.sections)
    engine::settings().setInt(consentStoreKey(section.id), section.value ? kYes : kNo);
  if (engine::traceEnabled()) engine::trace("dialog: consent accepted");
}

void closeConsentDialog() {
  if (!state().dialog) return;
  state().dialog.reset();
  if (engine::traceEnabled()) engine::trace("dialog: consent closed");
}

ConsentState consentState(std::string_view sectionId) {
  const std::string key = consentStoreKey(sectionId);
  if (!engine::settings().hasKey(key)) return ConsentState::Unknown;
  // The fallback of -1 is neither answer, so a value that can't be read as an integer ends up as
  // Unknown rather than as a refusal.
  switch (engine::settings().getInt(key, -1)) {
    case kYes:
      return ConsentState::Yes;
    case kNo:
      return ConsentState::No;
    default:
      return ConsentState::Unknown;  // a float of that name, or a value we never write
  }
}

// Reading and writing both build the key here, so they can't drift apart: "ads" becomes
// "consent.ads". A change of prefix would orphan answers already stored.
std::string consentStoreKey(std::string_view sectionId) {
  return "consent." + std::string(sectionId);
}

void resetConsentDialog() {
  state() = State{};
}

}  // namespace consent
