#pragma once
// The terms-of-service dialog, as state for a renderer: one at a time, closed only by accepting.
// Main thread only.
#include <functional>
#include <optional>
#include <string>

namespace consent {

struct TermsDialog {
  std::string termsLink;
  std::string privacyLink;
};

// False, keeping the dialog already shown, when one is up.
bool showTermsDialog(std::string termsLink, std::string privacyLink,
                     std::function<void()> onClosed);
bool termsDialogVisible();
std::optional<TermsDialog> termsDialog();  // the links of the dialog on screen

// Hides the dialog, then calls its onClosed on this thread; nothing when none is shown.
void acceptTerms();

// Opens link 0 (terms) or 1 (privacy) of the dialog on screen; false, with a log line, otherwise.
bool openTermsLink(int i);

// Opens an address through the current opener (the consent dialog's links use it too).
void openAddress(const std::string& address);

// Replaces how an address is opened; an empty opener restores the default ("Open URL: " log).
void setLinkOpener(std::function<void(const std::string&)> opener);

void resetTermsDialog();  // for tests: no dialog, default opener

}  // namespace consent
