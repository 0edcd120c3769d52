#pragma once
// The privacy options dialog that AdsPluginScript::ShowPrivacyDialog puts up: one "Ads" toggle
// and five privacy-policy links, the game's own third.
#include <array>
#include <string>
#include <string_view>

#include "platform/consent/consent_dialog.h"

namespace game {

// The four outside privacy pages, in the dialog's order around the game's own (a deployment
// setting each): the ad SDK's, the engine's, then the two partner networks'.
inline constexpr std::array<std::string_view, 4> kOutsidePrivacyLinks = {
    "https://privacy.example/ad-sdk",
    "https://privacy.example/engine",
    "https://privacy.example/partner-ad-network",
    "https://privacy.example/analytics",
};

// The dialog with its "Ads" section (initially on) and the five links in order.
consent::ConsentDialog BuildPrivacyDialog(const std::string& gamePrivacyPolicyLink);

}  // namespace game
