#pragma once
// The menu screens running headless: the game's own menu scenes copied beside empty stand-ins of
// the screens they lead to (bus shop, environment and mode screens), the UI's pointers and the
// null sound back-end, and every opened link collected.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/install.h"
#include "support/game_fixture.h"
#include "support/ui_taps.h"

namespace testing_support {

class MenuFixture : public GameFixture {
 protected:
  MenuFixture();
  ~MenuFixture() override;

  void openMenu(const std::string& scene);         // loads it as a start of that screen, one frame
  void openMenuWithAds(const std::string& scene);  // through the start scene, ads service in front
  void loadInterstitial();                         // asks the ads service for one and waits for it
  engine::SceneObject& at(std::string_view path) { return ObjectAt(*engine, path); }
  bool shown(std::string_view path) { return at(path).shownInScene(); }
  bool tap(std::string_view path);  // through the UI's hit testing
  void backKey();                   // the back key goes down and up, one frame
  int clicks() const { return Clicks(); }
  bool interstitialUp() const;
  int logLinesWith(std::string_view text) const;  // lines holding it

  std::vector<std::string> opened;  // addresses handed to the link opener
  std::unique_ptr<ui::UiRuntime> uiRuntime;
};

}  // namespace testing_support
