// The menu music as a player hears it: it starts on the menu, runs on unbroken from screen to
// screen, fades out as a level comes in, starts again back on the menu, and follows the music
// volume. Read from the silent back-end, with nothing synthesized.
#include <gtest/gtest.h>

#include <optional>

#include "menus/menu_music.h"
#include "platform/audio/audio.h"
#include "platform/audio/clip_bank.h"
#include "platform/audio/service.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_manager.h"
#include "support/menu_fixture.h"

using namespace testing_support;

namespace {

// Returns a snapshot of the first playing voice with the menu's clip, or nothing when none plays.
// Callers ask again after running frames, and the mixer is brought up to date before each look.
std::optional<audio::Mixer::VoiceView> Music() {
  audio::detail::catchUpForTests();
  for (const auto& v : audio::detail::mixerForTests().playingVoices())
    if (v.clip->name == "menu_music") return v;
  return std::nullopt;
}

// Counts starts and not voices, so a stop and restart between two screens shows up even though
// music plays at both checks.
int Starts() {
  return TimesHeard("menu_music (loop)");
}

class MenuMusicTest : public MenuFixture {
 protected:
  // A level with no objects is enough here: the music only has to find itself outside the menus.
  MenuMusicTest() { writeScene("Level1", R"({ "scene": "Level1", "objects": [] })"); }
  // The volume is shared by the whole process, so it is put back for the tests that follow.
  ~MenuMusicTest() override { audio::Mix::setMusicVolume(1.f); }
  void go(const char* scene) {
    engine->scenes().load(scene);
    frames(2);
    ASSERT_EQ(activeScene(), scene);
  }
};

TEST_F(MenuMusicTest, PlaysAcrossTheMenusFadesOutInALevelAndReturnsWithTheMenu) {
  const int made = audio::madeClipCount();
  openMenu("MainMenu");
  // A little over a second at 60 frames each, which takes the music past its fade-in.
  frames(70);
  ASSERT_TRUE(Music());
  EXPECT_TRUE(Music()->loop);
  EXPECT_NEAR(Music()->volume, game::MenuMusic::instance()->volume, 0.01f) << "faded in";

  go("LevelSelection");
  go("LevelSelectionScroll");
  go("MainMenu");
  frames(30);
  EXPECT_EQ(Starts(), 1) << "one unbroken play across the menus";
  EXPECT_TRUE(Music());

  go("Level1");
  // Lands inside the fade: the voice must still play, but more quietly. The 60 frames after that
  // carry it past the end.
  frames(20);
  ASSERT_TRUE(Music()) << "fading, not cut";
  EXPECT_LT(Music()->volume, game::MenuMusic::instance()->volume);
  frames(60);
  EXPECT_FALSE(Music()) << "gone within the fade";
  EXPECT_EQ(game::MenuMusic::instance(), nullptr);

  go("MainMenu");
  frames(5);
  EXPECT_TRUE(Music());
  EXPECT_EQ(Starts(), 2);
  EXPECT_EQ(audio::madeClipCount(), made) << "headless: nothing synthesized";
}

TEST_F(MenuMusicTest, FollowsTheMusicVolumeAndZeroSilencesIt) {
  openMenu("MainMenu");
  frames(70);
  // Measured rather than assumed, so the quarter and the return to full are compared with what
  // this menu really plays.
  const float full = Music()->volume;
  audio::Mix::setMusicVolume(0.25f);
  frames(2);
  EXPECT_NEAR(Music()->volume, full * 0.25f, 0.01f);
  audio::Mix::setMusicVolume(0.f);
  frames(2);
  EXPECT_EQ(Music()->volume, 0.f);
  audio::Mix::setEffectsVolume(0.f);
  audio::Mix::setMusicVolume(1.f);
  frames(2);
  EXPECT_NEAR(Music()->volume, full, 0.01f) << "the effects volume is not the music's";
  // The fixture's destructor restores only the music volume, so the effects volume has to be put
  // back here.
  audio::Mix::setEffectsVolume(1.f);
}

}  // namespace
