/*
 * Runs the main menu: play, rating, exit, outside links and the privacy dialog. At start it asks
 * for a banner, hides the dialogs and uses a stored counter to decide whether to ask for a rating.
 * The link buttons share one set of addresses, read from a settings file on first use and checked
 * there, so a handler only has to deal with an address that may be empty. Quitting takes two
 * steps, as only the exit dialog's yes button ends the program.
 */
#include "menus/main_menu_script_new.h"

#include <climits>
#include <map>
#include <string_view>

#include "ads/ads_plugin_script.h"
#include "game_state/scene_loading.h"
#include "game_state/scene_lookups.h"
#include "game_state/scene_names.h"
#include "game_state/settings_keys.h"
#include "platform/consent/terms_dialog.h"
#include "platform/engine/config_file.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/settings_store.h"
#include "platform/engine/time.h"
#include "platform/engine/type_registry.h"
#include "platform/input/input.h"
#include "platform/ui/widgets.h"

namespace game {
namespace {

// Query values may hold spaces or '&' (a developer's store name does): percent-encoded.
std::string EncodeQueryValue(std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // The unsigned type keeps bytes from 128 up positive, so both halves used below are indexes from
  // 0 to 15.
  for (unsigned char c : value) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // A space is byte 32, hex 20, and becomes %20.
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

bool IsHttps(const std::string& address) {
  // The prefix is eight characters long, so the size test demands something after it. The match is
  // case-sensitive.
  return address.rfind("https://", 0) == 0 && address.size() > 8;
}

void OpenLink(const std::string& address, const char* which) {
  if (address.empty()) {
    engine::log(std::string("Main menu: no ") + which + " address is configured");
    return;
  }
  consent::openAddress(address);
}

}  // namespace

// Each link is built on its own: a missing developerId leaves only the developer link empty, while
// a missing storeHost empties both store links. An unreadable file leaves all three empty.
MainMenuLinks ReadMainMenuLinks(const std::filesystem::path& file) {
  std::map<std::string, std::string> values;
  std::string error;
  MainMenuLinks links;
  if (!engine::readTextSettings(file, &values, &error)) {
    engine::log("Main menu links: " + error + "; the links stay closed");
    return links;
  }
  auto value = [&](const char* key) -> std::string {
    auto it = values.find(key);
    if (it == values.end() || it->second.empty()) {
      engine::log("Main menu links: " + file.string() + ": no \"" + key + "\"");
      return "";
    }
    return it->second;
  };
  // An empty address passes straight through because value has already logged the missing key.
  auto checked = [&](const char* key, std::string address) -> std::string {
    if (address.empty() || IsHttps(address)) return address;
    engine::log("Main menu links: " + file.string() + ": \"" + key +
                "\" is not an https:// address");
    return "";
  };
  // Trailing slashes are cut from the host because the paths added below begin with one.
  std::string host = checked("storeHost", value("storeHost"));
  while (!host.empty() && host.back() == '/') host.pop_back();
  const std::string packageId = value("packageId");
  const std::string developerId = value("developerId");
  if (!host.empty() && !packageId.empty())
    links.store = host + "/store/apps/details?id=" + EncodeQueryValue(packageId);
  if (!host.empty() && !developerId.empty())
    links.developer = host + "/store/apps/developer?id=" + EncodeQueryValue(developerId) + "&hl=en";
  links.social = checked("socialPage", value("socialPage"));
  return links;
}

const MainMenuLinks& DeployedMainMenuLinks() {
  // A function-local static is initialised once, on the first call, so later changes to the file
  // show only after a restart.
  static const MainMenuLinks links = ReadMainMenuLinks(COACHLINE_ASSET_DIR "/config/links.json");
  return links;
}

void MainMenuScriptNew::onStart() {
  if (AdsPluginScript* ads = AdsPluginScript::Instance()) ads->RequestBannerTopRight();
  engine::Time::setTimeScale(1.f);
  SetShown(RateUsDialog, false);
  SetShown(ExitDialog, false);
  engine::SettingsStore& store = engine::settings();
  // The dialog opens when the counter is a multiple of three: at 3 it opens and 4 is stored, and
  // the next time is at 6. Once AlreadyRated is set to 1 it no longer opens from here.
  const int n = store.getInt(keys::ShowRateDialog, keys::kDefaultShowRateDialog);
  if (store.getInt(keys::AlreadyRated, 0) == 0 && n % 3 == 0) ShowRateDialog();
  // A damaged store may hold the largest int: the counter then stays rather than overflow.
  store.setInt(keys::ShowRateDialog, n < INT_MAX ? n + 1 : n);
}

void MainMenuScriptNew::onFrame() {
  if (input::backPressed()) ShowExitDialog();
}

void MainMenuScriptNew::PlayButtonClicked() {
  AdsShowInterstitial();
  PlayClickSound();
  LoadSceneWithProgress(*this, scenes::kLevelSelection, loading.get(), slider.get());
}

void MainMenuScriptNew::ShowRateDialog() {
  SetShown(RateUsDialog, true);
}

void MainMenuScriptNew::LikeButtonClicked() {
  // Stored on the press itself, whether or not a store address is configured.
  engine::settings().setInt(keys::AlreadyRated, 1);
  PlayClickSound();
  SetShown(RateUsDialog, false);
  OpenLink(DeployedMainMenuLinks().store, "store page");
}

// Leaves AlreadyRated alone, so the question comes back at the next multiple of three.
void MainMenuScriptNew::LaterButtonClicked() {
  PlayClickSound();
  SetShown(RateUsDialog, false);
}

void MainMenuScriptNew::ShowExitDialog() {
  PlayClickSound();
  SetShown(ExitDialog, true);
}

void MainMenuScriptNew::QuitButtonClicked() {
  AdsShowInterstitial();
  PlayClickSound();
  // Goes through the same dialog as the back key; nothing is saved or closed yet.
  ShowExitDialog();
}

void MainMenuScriptNew::YesButtonClicked() {
  PlayClickSound();
  // On a phone the process may be gone before any end-of-run save: progress goes to disk now.
  if (!engine::settings().flushNow()) engine::log("Main menu: the settings could not be saved");
  // A failed save is logged but does not stop the quit.
  object().engine().requestQuit(0);
}

void MainMenuScriptNew::NoButtonClicked() {
  PlayClickSound();
  SetShown(ExitDialog, false);
}

void MainMenuScriptNew::MoreAppsButtonClicked() {
  PlayClickSound();
  OpenLink(DeployedMainMenuLinks().developer, "developer page");
}

void MainMenuScriptNew::fbclick() {
  PlayClickSound();
  OpenLink(DeployedMainMenuLinks().social, "social page");
}

void MainMenuScriptNew::ShowprivacypolicyDialog() {
  // Without an ads service the press has no effect.
  if (AdsPluginScript* ads = AdsPluginScript::Instance()) ads->ShowPrivacyDialog();
}

void MainMenuScriptNew::describe() {
  engine::describeType<MainMenuScriptNew>("MainMenuScriptNew")
      .field("RateUsDialog", &MainMenuScriptNew::RateUsDialog)
      .field("ExitDialog", &MainMenuScriptNew::ExitDialog)
      .field("loading", &MainMenuScriptNew::loading)
      .field("slider", &MainMenuScriptNew::slider)
      .op("PlayButtonClicked", &MainMenuScriptNew::PlayButtonClicked)
      .op("ShowRateDialog", &MainMenuScriptNew::ShowRateDialog)
      .op("LikeButtonClicked", &MainMenuScriptNew::LikeButtonClicked)
      .op("LaterButtonClicked", &MainMenuScriptNew::LaterButtonClicked)
      .op("ShowExitDialog", &MainMenuScriptNew::ShowExitDialog)
      .op("QuitButtonClicked", &MainMenuScriptNew::QuitButtonClicked)
      .op("YesButtonClicked", &MainMenuScriptNew::YesButtonClicked)
      .op("NoButtonClicked", &MainMenuScriptNew::NoButtonClicked)
      .op("MoreAppsButtonClicked", &MainMenuScriptNew::MoreAppsButtonClicked)
      .op("fbclick", &MainMenuScriptNew::fbclick)
      .op("ShowprivacypolicyDialog", &MainMenuScriptNew::ShowprivacypolicyDialog);
}

}  // namespace game
