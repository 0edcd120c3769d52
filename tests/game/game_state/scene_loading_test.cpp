#include <gtest/gtest.h>

#include "game_state/scene_loading.h"
#include "game_state/settings_keys.h"
#include "platform/ui/widgets.h"
#include "support/game_fixture.h"

using namespace testing_support;

namespace {

class SceneLoading : public GameFixture {};

TEST_F(SceneLoading, ProgressSliderClimbsOverSeveralFramesUntilTheTargetReplacesTheScreen) {
  ASSERT_TRUE(engine->scenes().loadNow("MainMenu"));
  engine::SceneObject* panel = engine->find("/Canvas")->findChild("LoadingPanel");
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->shownInScene());
  auto* slider = panel->findChild("ProgressSlider")->getComponent<ui::Slider>();
  auto& host = engine->createObject("Host").addComponent<engine::Behaviour>();

  game::LoadSceneWithProgress(host, "Intro", panel, slider);
  EXPECT_TRUE(panel->shownInScene());
  std::vector<float> seen;
  // The Ref turns null when the load destroys the slider, which ends the loop; 100 samples is the
  // cap if that never happens.
  engine::Ref<ui::Slider> live(slider);
  while (live && seen.size() < 100) {
    seen.push_back(live->value());
    frames(1);
  }
  EXPECT_EQ(activeScene(), "Intro");
  EXPECT_GE(seen.size(), 4u) << "progress shows over several frames";
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_GT(seen.back(), 50.f);
  EXPECT_LE(seen.back(), 100.f);
}

// The main menu's play button, pressed as a player does: the panel with its bar stays up for at
// least 0.3 s of real time, fast frames or slow, even when the scene is ready at once.
TEST_F(SceneLoading, TheLoadingPanelIsSeenForAtLeastAThirdOfASecond) {
  for (const double frame : {1.0 / 240.0, 1.0 / 60.0, 0.25}) {
    ASSERT_TRUE(engine->scenes().loadNow("MainMenu"));
    engine->scenes().setWaitForWorkers(true);  // ready at once: only the minimum holds it
    engine::SceneObject* panel = engine->find("/Canvas")->findChild("LoadingPanel");
    auto& host = engine->createObject("Host").addComponent<engine::Behaviour>();
    game::LoadSceneWithProgress(host, "Intro", panel, nullptr);
    double shown = 0.0;
    while (activeScene() == "MainMenu" && shown < 5.0) {
      EXPECT_TRUE(panel->shownInScene());
      EXPECT_TRUE(game::SceneChangePending()) << "a second leave button is refused meanwhile";
      frames(1, frame);
      shown += frame;
    }
    EXPECT_EQ(activeScene(), "Intro") << frame;
    EXPECT_GE(shown, game::kLoadingPanelSeconds - 1e-9) << frame;
    if (frame < 0.1) {  // the build itself takes a few frames; on fast ones the minimum decides
      EXPECT_LE(shown, game::kLoadingPanelSeconds + 6 * frame) << "and no longer than needed";
    }
  }
}

TEST_F(SceneLoading, ALoadWhoseScreenGoesAwayStillArrives) {
  ASSERT_TRUE(engine->scenes().loadNow("MainMenu"));
  engine::SceneObject& hostObject = engine->createObject("Host");
  auto& host = hostObject.addComponent<engine::Behaviour>();
  game::LoadSceneWithProgress(host, "Intro", nullptr, nullptr);
  hostObject.setShown(false);  // its routines end with it
  frames(3);
  EXPECT_TRUE(framesUntil([&] { return activeScene() == "Intro"; }, 120));
}

TEST_F(SceneLoading, IntroOkOpensTheMainMenu) {
  ASSERT_TRUE(engine->scenes().loadNow("Intro"));
  engine->find("/Canvas/OK")->getComponent<ui::Button>()->click();
  EXPECT_EQ(activeScene(), "Intro") << "an immediate load waits for the end of the frame";
  frames(1);
  EXPECT_EQ(activeScene(), "MainMenu");
}

TEST(SettingsKeys, BusStatusKeyIsBusNumberStatus) {
  EXPECT_EQ(game::keys::busStatusKey(3), "Bus3Status");
  EXPECT_EQ(game::keys::busStatusKey(1), "Bus1Status");
}

}  // namespace
