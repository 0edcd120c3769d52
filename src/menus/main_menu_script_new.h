#pragma once
// The main menu: play (on to the level selection with a progress slider), the rate-us dialog
// every third start until liked, the exit dialog on the back key and the quit button, the
// store, developer and social links, and the privacy options.
#include <filesystem>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/object.h"

namespace ui {
class Slider;
}

namespace game {

// The three addresses the menu opens; an empty one is not opened.
struct MainMenuLinks {
  std::string store;      // the game's page: <storeHost>/store/apps/details?id=<packageId>
  std::string developer;  // <storeHost>/store/apps/developer?id=<developerId>&hl=en
  std::string social;     // the maker's social page, as configured
};

// Builds the links from a flat JSON file of texts (storeHost, packageId, developerId,
// socialPage); a missing file, key or non-https address is logged and leaves that link empty.
MainMenuLinks ReadMainMenuLinks(const std::filesystem::path& file);
const MainMenuLinks& DeployedMainMenuLinks();  // assets/config/links.json, read once

class MainMenuScriptNew : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> RateUsDialog;
  engine::Ref<engine::SceneObject> ExitDialog;
  engine::Ref<engine::SceneObject> loading;
  engine::Ref<ui::Slider> slider;  // 0..100, inside `loading`

  void PlayButtonClicked();  // interstitial, then the level selection loads behind `loading`
  void ShowRateDialog();
  void RateUsButtonClicked();  // the RATE US button: a click, then the dialog
  void LikeButtonClicked();    // rated for good; opens the store page
  void LaterButtonClicked();   // closes; asks again three starts later
  void ShowExitDialog();
  void QuitButtonClicked();  // interstitial, then the exit dialog
  void YesButtonClicked();   // saves the settings and quits
  void NoButtonClicked();
  void MoreAppsButtonClicked();
  void fbclick();
  void ShowprivacypolicyDialog();

  void onStart() override;
  void onFrame() override;  // the back key opens the exit dialog
  static void describe();
};

}  // namespace game
