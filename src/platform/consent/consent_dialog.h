#pragma once
// The consent dialog, as state for a renderer: toggle sections and privacy-policy links, one
// dialog at a time. Accepting stores every section's toggle; closing stores nothing. Stored
// states live in the settings store, so they outlast the process. Main thread only.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace consent {

enum class ConsentState { Unknown, No, Yes };  // Unknown: never answered

struct ToggleSection {
  std::string id;
  std::string title;
  std::string description;
  bool initialValue = true;  // shown while the section has no stored answer
  bool value = true;         // the toggle as the player left it; set when shown
};

struct ConsentDialog {
  std::vector<ToggleSection> sections;
  std::vector<std::string> privacyLinks;

  // False (logged) for an empty id or one already added.
  bool addToggle(std::string id, std::string title, std::string description, bool initialValue);
  void addPrivacyLinks(const std::vector<std::string>& addresses);  // empty ones are skipped
};

// Puts it on screen, toggles at their stored answers; false (logged) when one is up already.
bool showConsentDialog(ConsentDialog dialog);
bool consentDialogVisible();
std::optional<ConsentDialog> consentDialog();  // the one on screen, toggles as they stand

bool flipConsentToggle(std::size_t section);  // false (logged) without a dialog or that section
bool openConsentLink(std::size_t i);          // through the terms dialog's opener; as flip
void acceptConsentDialog();                   // stores each toggle, then closes; nothing if none
void closeConsentDialog();                    // closes, answers unchanged; nothing if none

ConsentState consentState(std::string_view sectionId);
std::string consentStoreKey(std::string_view sectionId);  // the settings key of a section

void resetConsentDialog();  // for tests: no dialog (stored answers stay with their store)

}  // namespace consent
