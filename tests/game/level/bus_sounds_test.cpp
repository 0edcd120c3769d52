// The bus's sounds as a player meets them: the engine voice of Level1 rising with the pedal, the
// horn from H and from its button, the drift's squeal, the nitro's roar, hits and falls, all
// under the effects volume. What would play is read from the silent back-end: no synthesis.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/geometric.hpp>
#include "game/level/objectives/stunt_fixture.h"
#include "game_state/settings_keys.h"
#include "level/bus_sounds.h"
#include "level/vehicle_nitro.h"
#include "platform/audio/audio.h"
#include "platform/audio/clip_bank.h"
#include "platform/audio/service.h"
#include "platform/engine/engine.h"
#include "platform/engine/screen.h"
#include "platform/input/input.h"
#include "platform/physics/rigid_body.h"
#include "platform/ui/layout.h"
#include "platform/ui/pointers.h"
#include "platform/ui/widgets.h"
#include "platform/vehicle/vehicle_controller.h"
#include "support/passenger_scene.h"
#include "support/ui_taps.h"

using namespace testing_support;
using input::Key;

namespace {

std::optional<audio::Mixer::VoiceView> Voice(std::string_view clip) {
  audio::detail::catchUpForTests();
  for (const auto& v : audio::detail::mixerForTests().playingVoices())
    if (v.clip->name == clip) return v;
  return std::nullopt;
}

// An empty text waiting for its words, such as the level's end line.
bool DrawsNothing(const engine::SceneObject& o) {
  const auto* t = o.getComponent<ui::Text>();
  return t && t->text.empty() && !o.getComponent<ui::Image>() && o.childCount() == 0;
}

class BusSoundsTest : public LevelFixture {
 protected:
  ~BusSoundsTest() override {
    audio::Mix::setEffectsVolume(1.f);
    game::VehicleNitro::NitroClicked = false;
  }
  void seconds(double s) { frames(int(s * 60.0 + 0.5)); }
  void hold(Key k, double s) {
    input::setKey(k, true);
    seconds(s);
    input::setKey(k, false);
  }
  game::BusSounds& sounds() { return *engine->findObjectOfType<game::BusSounds>(); }
  vehicle::VehicleController& bus() {
    return *engine->findObjectOfType<vehicle::VehicleController>();
  }
  void openLevel1WithBus(int n) {
    store.setInt(game::keys::SelectedBus, n);
    openLevel1();
    pressOk();
    seconds(1.0);
  }
};

// Every bus: standing it idles low; the pedal revs it and the speed carries the pitch; letting go
// and braking brings it back down.
TEST_F(BusSoundsTest, TheEngineVoiceOfEveryBusRisesWithThrottleAndSpeed) {
  const int made = audio::madeClipCount();
  float idlePitches[5];
  for (int n = 1; n <= 5; ++n) {
    SCOPED_TRACE("bus " + std::to_string(n));
    openLevel1WithBus(n);
    auto idle = Voice("engine");
    ASSERT_TRUE(idle) << "GPSound plays the engine";
    EXPECT_TRUE(idle->loop);
    idlePitches[n - 1] = idle->pitch;
    EXPECT_NEAR(idle->pitch, sounds().idlePitch, 0.05f);

    input::setKey(Key::W, true);
    seconds(0.3);
    const auto revving = Voice("engine");
    seconds(3.0);
    const auto driving = Voice("engine");
    input::setKey(Key::W, false);
    ASSERT_TRUE(revving && driving);
    EXPECT_GT(bus().forwardSpeed(), 5.f);
    EXPECT_GT(revving->pitch, idle->pitch) << "the pedal revs before the bus moves";
    EXPECT_GT(driving->pitch, revving->pitch + 0.2f) << "speed carries the pitch";
    EXPECT_GT(driving->volume, idle->volume * 1.5f);

    hold(Key::S, 4.0);
    seconds(2.0);
    const auto stopped = Voice("engine");
    ASSERT_TRUE(stopped);
    EXPECT_LT(stopped->pitch, driving->pitch - 0.2f);
    EXPECT_LT(stopped->volume, driving->volume);
  }
  EXPECT_NE(*std::min_element(idlePitches, idlePitches + 5),
            *std::max_element(idlePitches, idlePitches + 5))
      << "the buses do not all sound alike";
  EXPECT_EQ(audio::madeClipCount(), made) << "no one hears a headless run: nothing synthesized";
}

TEST_F(BusSoundsTest, TheEffectsVolumeScalesTheEngineAndZeroSilencesIt) {
  openLevel1WithBus(1);
  const float full = Voice("engine")->volume;
  audio::Mix::setEffectsVolume(0.5f);
  frames(2);
  EXPECT_NEAR(Voice("engine")->volume, full * 0.5f, 0.02f);
  audio::Mix::setEffectsVolume(0.f);
  frames(2);
  EXPECT_EQ(Voice("engine")->volume, 0.f);
  input::setKey(Key::H, true);
  frames(2);
  ASSERT_TRUE(Voice("horn"));
  EXPECT_EQ(Voice("horn")->volume, 0.f);
}

// H and the button are one control: held, the horn sounds; a tap still sounds for a moment; a
// covered or hidden button answers neither.
TEST_F(BusSoundsTest, TheHornSoundsFromHAndFromItsButtonOnlyWhileThatCanBePressed) {
  openLevel1();
  ASSERT_FALSE(shown("HUDCanvas/Horn")) << "hidden under the objective dialog";
  hold(Key::H, 0.2);
  EXPECT_EQ(TimesHeard("horn (loop)"), 0) << "no key for a hidden control";

  pressOk();
  frames(2);
  ASSERT_TRUE(shown("HUDCanvas/Horn"));
  input::setKey(Key::H, true);
  seconds(1.0);
  EXPECT_EQ(TimesHeard("horn (loop)"), 1);
  EXPECT_TRUE(Voice("horn")) << "held: still sounding";
  input::setKey(Key::H, false);
  frames(2);
  EXPECT_FALSE(Voice("horn")) << "let go after the shortest honk";

  ASSERT_TRUE(ui::tap(hud("HUDCanvas/Horn")));
  frames(1);
  EXPECT_EQ(TimesHeard("horn (loop)"), 2) << "a tap";
  EXPECT_TRUE(Voice("horn")) << "a tap is heard for a moment";
  seconds(game::BusSounds::kHornAtLeast + 0.1);
  EXPECT_FALSE(Voice("horn"));

  tap("HUDCanvas/Pause");
  frames(2);
  hold(Key::H, 0.2);
  ui::tap(hud("HUDCanvas/Horn"));
  frames(2);
  EXPECT_EQ(TimesHeard("horn (loop)"), 2) << "a frozen level has no horn";
}

// The same hard corner of Level1 at the same speed, with grip and then drifting.
TEST_F(BusSoundsTest, TheTyresSquealOnlyWhileTheBusSlidesInADrift) {
  auto corner = [&](bool drift) {
    openLevel1WithBus(1);
    if (drift) tap("HUDCanvas/DriftButton");
    frames(2);
    EXPECT_EQ(bus().tractionControl(), !drift);
    input::setKey(Key::W, true);
    seconds(3.0);
    input::setKey(Key::D, true);
    bool squealed = false;
    for (int i = 0; i < 100 && !squealed; ++i) {  // then the road ends
      frames(1);
      squealed = Voice("skid").has_value();
    }
    input::setKey(Key::D, false);
    input::setKey(Key::W, false);
    return squealed;
  };
  EXPECT_FALSE(corner(false)) << "with grip a corner does not squeal";
  EXPECT_TRUE(corner(true)) << "sliding sideways squeals";
  hold(Key::S, 3.0);
  seconds(1.0);
  EXPECT_FALSE(Voice("skid")) << "stopped sliding, stopped squealing";
  EXPECT_GE(TimesHeard("stop skid"), 1);
}

TEST_F(BusSoundsTest, NitroWhooshesOnceThenRoarsWhileItBoosts) {
  const int made = audio::madeClipCount();
  openLevel1WithBus(1);
  input::setKey(Key::Space, true);
  seconds(1.0);
  EXPECT_EQ(TimesHeard("nitro"), 1) << "the start";
  EXPECT_TRUE(Voice("nitro_loop")) << "the roar while boosting";
  input::setKey(Key::Space, false);
  frames(2);
  EXPECT_FALSE(Voice("nitro_loop"));

  ASSERT_TRUE(ui::hold(hud("HUDCanvas/Nitro"), 3));
  seconds(4.0);  // the bar runs empty after 3.3 s
  EXPECT_FALSE(Voice("nitro_loop")) << "an empty bar ends the boost and its sound";
  ui::releaseHold(3);
  EXPECT_EQ(TimesHeard("nitro"), 2);
  EXPECT_EQ(audio::madeClipCount(), made) << "headless: nothing synthesized";
}

// Running dry mid-boost with the horn held: the level stops the engine, and the bus's own
// sounds stop with it instead of roaring on over the result dialog.
TEST_F(BusSoundsTest, WhenTheRunEndsTheBusFallsSilentWithItsEngine) {
  openLevel1WithBus(1);
  input::setKey(Key::Space, true);
  input::setKey(Key::H, true);
  seconds(0.5);
  ASSERT_TRUE(Voice("nitro_loop"));
  ASSERT_TRUE(Voice("horn"));
  gameplay().ShowOutOfFuel();
  frames(2);
  EXPECT_FALSE(Voice("engine"));
  EXPECT_FALSE(Voice("nitro_loop"));
  EXPECT_FALSE(Voice("horn"));
  input::setKey(Key::Space, false);
  input::setKey(Key::H, false);
  frames(2);
  hold(Key::H, 0.2);
  EXPECT_EQ(TimesHeard("horn (loop)"), 1);
}

// The driving controls and the horn at the shapes of real screens: the horn covers nothing that
// is drawn on the HUD while driving (the lives panel included), and lies on the screen.
TEST_F(BusSoundsTest, TheHornButtonOverlapsNothingAtEveryScreenShape) {
  openLevel1WithBus(1);
  struct Shape {
    int w, h;
  } shapes[] = {{1280, 720}, {720, 1280}, {1024, 768}, {2400, 1080}};
  engine::SceneObject& horn = hud("HUDCanvas/Horn");
  for (Shape s : shapes) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    engine::Screen::setSize(s.w, s.h);
    const ui::Rect h = ui::screenRect(horn);
    EXPECT_GE(h.min.x, 0.f);
    EXPECT_GE(h.min.y, 0.f);
    EXPECT_LE(h.max.x, float(s.w));
    EXPECT_LE(h.max.y, float(s.h));
    engine::SceneObject& canvas = hud("HUDCanvas");
    std::vector<engine::SceneObject*> drawn{gameplay().livesPanel()};
    for (std::size_t i = 0; i < canvas.childCount(); ++i) drawn.push_back(canvas.child(i));
    for (std::size_t k = 0; k < drawn.size(); ++k) {
      engine::SceneObject* each = drawn[k];
      ASSERT_NE(each, nullptr);
      engine::SceneObject& other = *each;
      // A bare container (the hints over the whole HUD) draws only through its children.
      if (!other.getComponent<ui::Image>() && !other.getComponent<ui::Text>() &&
          other.childCount() > 0) {
        for (std::size_t i = 0; i < other.childCount(); ++i) drawn.push_back(other.child(i));
        continue;
      }
      if (&other == &horn || !other.shownInScene() || DrawsNothing(other)) continue;
      const ui::Rect o = ui::screenRect(other);
      const bool apart =
          o.max.x <= h.min.x || h.max.x <= o.min.x || o.max.y <= h.min.y || h.max.y <= o.min.y;
      EXPECT_TRUE(apart) << other.name();
    }
  }
  engine::Screen::setSize(1920, 1080);
}

// On foot the bus stands parked with its engine ticking over, quietly, and has no horn; once the
// driver is in, the pedal revs it as on any level.
TEST_F(BusSoundsTest, OnFootTheEngineIdlesQuietlyAndAtTheWheelItRevs) {
  openScene("Passenger", PassengerLevel());
  pressOk();
  seconds(1.0);
  const auto onFoot = Voice("engine");
  ASSERT_TRUE(onFoot);
  EXPECT_FALSE(sounds().driven());
  EXPECT_NEAR(sounds().engineLevel(), sounds().onFootVolume, 0.01f);
  hold(Key::H, 0.2);
  EXPECT_EQ(TimesHeard("horn (loop)"), 0) << "no horn button on foot";

  engine::SceneObject* enter = FindNamed(*engine, "EnterCarButton");
  ASSERT_NE(enter, nullptr);
  enter->setShown(true);  // as standing at the door does
  ASSERT_TRUE(ui::tap(*enter));
  frames(2);
  EXPECT_TRUE(sounds().driven());
  hold(Key::W, 2.0);
  const auto driving = Voice("engine");
  ASSERT_TRUE(driving);
  EXPECT_GT(driving->volume, onFoot->volume * 2.f);
  EXPECT_GT(driving->pitch, onFoot->pitch + 0.2f);
}

class BusHitsAndFalls : public StuntFixture {};

TEST_F(BusHitsAndFalls, AHardKnockThumpsASoftOneDoesNotAndAFallWhistles) {
  open();
  settle(1.f);
  EXPECT_EQ(TimesHeard("hit"), 0) << "settling on the road is no hit";

  placeBus({0.f, 6.f, 10.f});
  body().setVelocity({0.f, -14.f, 0.f});
  settle(1.f);
  EXPECT_GE(TimesHeard("hit"), 1) << "landing hard";

  dropIntoFallVolume();
  settle(0.5f);
  EXPECT_EQ(TimesHeard("fall"), 1);
}

}  // namespace
