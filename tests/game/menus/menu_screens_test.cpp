// Every menu screen as a player meets it: each button sounds its click, and with the main menu's
// banner up each screen keeps its content clear of the banner and on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "game_state/scene_loading.h"
#include "platform/ads_sdk/ad_overlays.h"
#include "platform/ads_sdk/banner_view.h"
#include "platform/engine/engine.h"
#include "platform/engine/screen.h"
#include "platform/ui/hit_test.h"
#include "platform/ui/overlay_layout.h"
#include "platform/ui/ui_list.h"
#include "platform/ui/widgets.h"
#include "support/menu_fixture.h"
#include "support/screen_sizes.h"

using namespace testing_support;

namespace {

const char* const kMenuScenes[] = {"MainMenu",     "LevelSelection",        "LevelSelectionScroll",
                                   "BusSelection", "Environment Selection", "ModeSelection"};

class MenuScreens : public MenuFixture {
 protected:
  MenuScreens() {
    namespace fs = std::filesystem;
    // The real screens in place of the fixture's empty stand-ins.
    for (const char* name : {"BusSelection", "Environment Selection", "ModeSelection"})
      fs::copy_file(fs::path(COACHLINE_ASSET_DIR "/scenes") / (std::string(name) + ".json"),
                    dir / "scenes" / (std::string(name) + ".json"),
                    fs::copy_options::overwrite_existing);
  }
  ~MenuScreens() override { engine::Screen::setSize(1920, 1080); }

  glm::vec2 screen() const { return glm::vec2(engine::Screen::width(), engine::Screen::height()); }
  std::vector<ui::UiElement> elements() {
    std::vector<ui::UiElement> list;
    ui::collectUi(*engine, screen(), list);
    return list;
  }
  std::vector<std::string> shownButtons() {
    std::vector<std::string> paths;
    const std::vector<ui::UiElement> list = elements();
    // Those a press reaches: not a locked level under its marker.
    for (const ui::UiElement& e : list)
      if (e.button && e.button->interactable &&
          ui::hitTest(list, ui::elementCentre(e)).controls.button == e.button)
        paths.push_back(e.object->path());
    return paths;
  }
  void settle() {
    framesUntil([&] { return !game::SceneChangePending(); }, 600);
  }
  // The screen afresh, then the taps that lead to a dialog.
  void reopen(const std::string& scene, const std::vector<std::string>& taps) {
    settle();
    store.setInt("ShowRateDialog", 1);  // no rate dialog in the way
    openMenu(scene);
    for (const std::string& t : taps) {
      ASSERT_TRUE(tap(t)) << scene << ": " << t;
      frames(1);
    }
  }
};

// Each shown button, and each button of what it opens (dialogs, the next bus), two steps deep.
TEST_F(MenuScreens, EveryButtonOfEveryMenuSoundsItsClick) {
  for (const char* scene : kMenuScenes) {
    std::set<std::string> tried;
    std::vector<std::vector<std::string>> paths = {{}};
    while (!paths.empty()) {
      const std::vector<std::string> prefix = paths.back();
      paths.pop_back();
      reopen(scene, prefix);
      for (const std::string& button : shownButtons()) {
        if (!tried.insert(button).second) continue;
        reopen(scene, prefix);
        const int before = clicks();
        ASSERT_TRUE(tap(button)) << scene << ": " << button;
        EXPECT_GT(clicks(), before) << scene << ": " << button << " made no click";
        frames(1);
        const bool stayed = activeScene() == scene && !game::SceneChangePending();
        settle();
        if (stayed && prefix.size() < 2) {
          auto next = prefix;
          next.push_back(button);
          paths.push_back(next);
        }
      }
    }
    EXPECT_GE(tried.size(), 2u) << scene;
  }
}

class MenuScreensWithBanner : public MenuScreens,
                              public ::testing::WithParamInterface<ScreenSize> {};

bool Overlap(const ui::Rect& a, const ui::Rect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

TEST_P(MenuScreensWithBanner, ContentStaysClearOfTheBannerAndOnTheScreen) {
  engine::Screen::setSize(GetParam().width, GetParam().height);
  openMenuWithAds("MainMenu");
  ASSERT_TRUE(framesUntil([] { return !ads_sdk::visibleBanners().empty(); }, 300));
  auto expectClear = [&](const std::string& what) {
    // The main menu asks for a new one each time it starts.
    ASSERT_TRUE(framesUntil([] { return !ads_sdk::visibleBanners().empty(); }, 300)) << what;
    const ui::OverlayLayout overlays = ui::layoutOverlays(screen());
    const auto banners = overlays.all<ads_sdk::BannerLayout>();
    ASSERT_EQ(banners.size(), 1u) << "the banner stays across menus";
    const ui::Rect banner = banners[0]->rect;
    const ui::Rect whole{{0.f, 0.f}, screen()};
    for (const ui::UiElement& e : elements()) {
      const bool content = e.button || (e.text && !e.text->text.empty());
      if (!content) continue;
      EXPECT_FALSE(Overlap(e.rect, banner)) << what << ": " << e.object->path();
      EXPECT_TRUE(whole.contains(e.rect.min) && whole.contains(e.rect.max))
          << what << ": " << e.object->path() << " runs off the screen";
    }
  };
  for (const char* scene : kMenuScenes) {
    openMenu(scene);
    expectClear(scene);
  }
  // The settings panel opened from the main menu's gear, banner still up.
  openMenu("MainMenu");
  ASSERT_TRUE(tap("/Canvas/SettingsButton"));
  frames(1);
  ASSERT_TRUE(shown("/Canvas/SettingsPanel"));
  expectClear("MainMenu with its settings open");
}

// Landscape shapes and a portrait phone: the banner is up in every one.
INSTANTIATE_TEST_SUITE_P(Screens, MenuScreensWithBanner,
                         ::testing::Values(ScreenSize{1280, 720}, ScreenSize{1024, 768},
                                           ScreenSize{720, 1280}, ScreenSize{2400, 1080}),
                         ScreenSizeTestName);

}  // namespace
