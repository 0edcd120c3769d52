/*
 * Checks two ways of changing scene: a load with a progress panel, whose slider is sampled frame
 * by frame until the new scene replaces it, and an immediate load from a button click. Both step
 * the engine by hand, so the new scene appears only after frames have run. A small separate test
 * fixes the spelling of the per-bus settings key.
 */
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
