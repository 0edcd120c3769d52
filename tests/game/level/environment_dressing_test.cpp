// The environment screen's choice as it reaches a level: the player taps city, desert or hills,
// the level opens dressed in that palette; without a choice it keeps its own look.
#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "game/level/level_fixture.h"
#include "game_state/shared_values.h"
#include "level/environment_dressing.h"
#include "platform/engine/engine.h"
#include "platform/render/lighting.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/pointers.h"

using namespace testing_support;

namespace {

// Checks that a chosen environment recolours Level1 when the level opens, and that the level keeps
// its colours without a valid choice. The choice travels through two static values, an index and a
// chosen flag: a tap on the selection screen or a direct write sets them, and the next opening of
// the level acts on them. The level tests therefore record the level's own colours first, then
// change the choice and open the level again. As the statics outlive a test, the fixture's
// destructor puts them back to index 1, unchosen.
class EnvironmentDressing : public LevelFixture {
 protected:
  ~EnvironmentDressing() override {
    game::GameConstants::enviormentNo = 1;
    game::GameConstants::enviormentChosen = false;
  }
  void chooseOnTheScreen(const char* button) {
    engine->scenes().setSceneDirectory(COACHLINE_ASSET_DIR "/scenes");
    std::string error;
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(engine->scenes().loadNow("Environment Selection", &error)) << error;
    frames(1);
    ASSERT_TRUE(ui::tap(*engine->find(std::string("/Canvas/") + button))) << button;
    ASSERT_TRUE(framesUntil([&] { return activeScene() == "BusSelection"; }, 120));
  }
  // Looked up on each call, because opening the level again replaces its objects and a kept
  // reference would belong to the previous scene.
  const render::Environment& sky() { return *engine->findObjectOfType<render::Environment>(); }
  glm::vec4 colourOf(const std::string& path) {
    return engine->find(path)->getComponent<render::MeshRenderer>()->material().color();
  }
  glm::vec4 road() { return colourOf("/Track/Road001"); }
};

struct EnvCase {
  const char* button;
  int index;
};

// Lets GoogleTest describe a failing case by its button instead of its raw bytes.
void PrintTo(const EnvCase& c, std::ostream* os) {
  *os << c.button;
}

class EnvironmentDressingCases : public EnvironmentDressing,
                                 public ::testing::WithParamInterface<EnvCase> {};

TEST_P(EnvironmentDressingCases, TheChosenEnvironmentDressesSkyFogGroundAndProps) {
  openLevel1();
  const glm::vec4 ownSky = sky().skyTopColor, ownGround = colourOf("/Ground");
  const glm::vec4 ownRoad = road(), ownPillar = colourOf("/Pillars/Pillar01");

  chooseOnTheScreen(GetParam().button);
  EXPECT_EQ(game::GameConstants::enviormentNo, GetParam().index);
  openLevel1();
  const game::EnvironmentPalette& p = *game::PaletteOfEnvironment(GetParam().index);
  EXPECT_EQ(sky().skyTopColor, p.skyTop);
  EXPECT_EQ(sky().fogColor, p.fog);
  EXPECT_FLOAT_EQ(sky().fogDensity, p.fogDensity);
  EXPECT_EQ(colourOf("/Ground"), p.ground);
  EXPECT_NE(colourOf("/Ground"), ownGround);
  EXPECT_NE(sky().skyTopColor, ownSky);
  EXPECT_NE(colourOf("/Pillars/Pillar01"), ownPillar) << "props take the tint";
  EXPECT_EQ(road(), ownRoad) << "the road the player reads keeps its colour";
}

INSTANTIATE_TEST_SUITE_P(Environments, EnvironmentDressingCases,
                         ::testing::Values(EnvCase{"CityButton", 1}, EnvCase{"DesertButton", 2},
                                           EnvCase{"HillsButton", 3}),
                         [](const auto& info) { return std::string(info.param.button); });

TEST_F(EnvironmentDressing, TheThreePalettesDifferFromEachOther) {
  // The pairs are 1-2, 1-3 and 2-3; starting b at a + 1 keeps a palette from being compared with
  // itself.
  for (int a = 1; a <= 3; ++a)
    for (int b = a + 1; b <= 3; ++b) {
      EXPECT_NE(game::PaletteOfEnvironment(a)->ground, game::PaletteOfEnvironment(b)->ground);
      EXPECT_NE(game::PaletteOfEnvironment(a)->skyHorizon,
                game::PaletteOfEnvironment(b)->skyHorizon);
    }
}

TEST_F(EnvironmentDressing, WithoutAChoiceOrWithAnUnknownIndexTheLevelKeepsItsLook) {
  openLevel1();
  const glm::vec4 ownSky = sky().skyTopColor, ownGround = colourOf("/Ground");
  // Index 1 has a palette but is not marked as chosen; 0, 4 and -7 are marked as chosen but name
  // no palette. Either lack alone must leave the level as it was.
  for (const int index : {1, 0, 4, -7}) {
    game::GameConstants::enviormentNo = index;
    game::GameConstants::enviormentChosen = index != 1;  // 1 unchosen: the default value
    openLevel1();
    EXPECT_EQ(sky().skyTopColor, ownSky) << index;
    EXPECT_EQ(colourOf("/Ground"), ownGround) << index;
  }
}

}  // namespace
