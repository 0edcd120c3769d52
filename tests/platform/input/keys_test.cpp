/*
 * Checks how keyboard events turn into key state: a down edge and an up edge that each last one
 * frame, and a held state between them. Most tests feed events through frameWith() and read the
 * state after that frame, so each call is one step in time. The rest cover the order of subsystems
 * within a frame, the back action, the key names, and requests for keys or axes that do not exist.
 */
#include <gtest/gtest.h>

#include "input_fixture.h"

namespace {

using input::Key;
using input_testing::key;

class InputKeys : public input_testing::InputFixture {};

TEST_F(InputKeys, DownAndUpLastOneFrameWhileHeldLastsUntilRelease) {
  frameWith({key(SDL_SCANCODE_W, true)});
  EXPECT_TRUE(input::getKeyDown(Key::W));
  EXPECT_TRUE(input::getKey(Key::W));
  EXPECT_FALSE(input::getKeyUp(Key::W));

  frameWith({key(SDL_SCANCODE_W, true, /*repeat=*/true)});
  EXPECT_FALSE(input::getKeyDown(Key::W)) << "a key repeat is not a new press";
  EXPECT_TRUE(input::getKey(Key::W));

  frameWith({key(SDL_SCANCODE_W, false)});
  EXPECT_TRUE(input::getKeyUp(Key::W));
  EXPECT_FALSE(input::getKey(Key::W));

  frames(1);
  EXPECT_FALSE(input::getKeyUp(Key::W));
  EXPECT_FALSE(input::getKeyDown(Key::W));
}

TEST_F(InputKeys, ATapInsideOneFrameShowsBothEdges) {
  // Press and release arrive before the same frame runs. Reading only the final state would lose
  // the tap, so both edges are kept although the key is no longer held.
  frameWith({key(SDL_SCANCODE_SPACE, true), key(SDL_SCANCODE_SPACE, false)});
  EXPECT_TRUE(input::getKeyDown(Key::Space));
  EXPECT_TRUE(input::getKeyUp(Key::Space));
  EXPECT_FALSE(input::getKey(Key::Space));
}

TEST_F(InputKeys, ScancodesMapByPosition) {
  const std::pair<SDL_Scancode, Key> table[] = {
      {SDL_SCANCODE_ESCAPE, Key::Escape}, {SDL_SCANCODE_AC_BACK, Key::Escape},
      {SDL_SCANCODE_F, Key::F},           {SDL_SCANCODE_W, Key::W},
      {SDL_SCANCODE_A, Key::A},           {SDL_SCANCODE_S, Key::S},
      {SDL_SCANCODE_D, Key::D},           {SDL_SCANCODE_UP, Key::Up},
      {SDL_SCANCODE_DOWN, Key::Down},     {SDL_SCANCODE_LEFT, Key::Left},
      {SDL_SCANCODE_RIGHT, Key::Right},   {SDL_SCANCODE_SPACE, Key::Space},
      {SDL_SCANCODE_Q, Key::Q},           {SDL_SCANCODE_E, Key::E},
      {SDL_SCANCODE_R, Key::R},           {SDL_SCANCODE_P, Key::P},
      {SDL_SCANCODE_F11, Key::F11}};
  for (auto [code, k] : table) {
    frameWith({key(code, true)});
    EXPECT_TRUE(input::getKeyDown(k)) << SDL_GetScancodeName(code);
    frameWith({key(code, false)});
    EXPECT_TRUE(input::getKeyUp(k)) << SDL_GetScancodeName(code);
  }
  // Every key in the table has been released by now and Z is not mapped, so a held key here means
  // that a stray scancode got through.
  frameWith({key(SDL_SCANCODE_Z, true)});
  for (int k = 0; k < int(Key::Count); ++k) EXPECT_FALSE(input::getKey(Key(k)));
}

// The window may pump its events before or after the input subsystem's step; either way each
// press is seen as exactly one down edge.
class Pump : public engine::Subsystem {
 public:
  explicit Pump(std::uint64_t frame) : frame_(frame) {}
  void beforeFrame(engine::Engine& e) override {
    // Sends the press in a single frame and never the release, so the key stays held until
    // input::reset().
    if (e.clock().frame == frame_) input::handleSdlEvent(key(SDL_SCANCODE_F, true));
  }

 private:
  std::uint64_t frame_;
};

TEST_F(InputKeys, NoEdgeIsLostWhicheverSideOfTheInputStepTheWindowPumps) {
  for (bool pumpFirst : {true, false}) {
    input::reset();
    // Taking system out and adding it again places it before or after the pump, which sets the
    // order in which the two run within a frame.
    engine->removeSubsystem(&system);
    // Two frames ahead puts the press inside the five frames below, with quiet frames on both
    // sides where a second edge would show.
    Pump pump(engine->clock().frame + 2);
    if (pumpFirst) engine->addSubsystem(&pump);
    engine->addSubsystem(&system);
    if (!pumpFirst) engine->addSubsystem(&pump);
    int downFrames = 0;
    for (int i = 0; i < 5; ++i) {
      frames(1);
      // Adds 1 for each frame that reports the edge. A lost press would give 0 and a doubled one
      // 2. This counts the F press, so it relies on kScreenshotKey being F.
      downFrames += input::getKeyDown(input::kScreenshotKey);
    }
    EXPECT_EQ(downFrames, 1) << (pumpFirst ? "pump first" : "pump last");
    EXPECT_TRUE(input::getKey(Key::F));
    // The pump is a local of this pass, so the engine must drop it before it goes out of scope.
    engine->removeSubsystem(&pump);
  }
}

TEST_F(InputKeys, BackIsEscapeThePhoneBackButtonOrThePadBackButton) {
  frameWith({key(SDL_SCANCODE_ESCAPE, true)});
  EXPECT_TRUE(input::backPressed());
  frames(1);
  EXPECT_FALSE(input::backPressed()) << "held is not pressed again";
  // Both scancodes map to Key::Escape. Letting go of one and pressing the other within a frame
  // must still count as a new press.
  frameWith({key(SDL_SCANCODE_ESCAPE, false), key(SDL_SCANCODE_AC_BACK, true)});
  EXPECT_TRUE(input::backPressed());
  frameWith({input_testing::padButton(1, SDL_CONTROLLER_BUTTON_BACK, true)});
  EXPECT_TRUE(input::backPressed());
}

TEST_F(InputKeys, NamesRoundTripAndUnknownNamesAreRefused) {
  for (int k = 0; k < int(Key::Count); ++k)
    EXPECT_EQ(input::keyFromName(input::keyName(Key(k))), Key(k)) << input::keyName(Key(k));
  EXPECT_EQ(input::keyName(Key::Up), "Up");
  EXPECT_EQ(input::keyName(Key::PadLeftTrigger), "PadLeftTrigger");
  // Names must match exactly, including case, and a failed lookup gives an empty optional rather
  // than some default key.
  EXPECT_FALSE(input::keyFromName("w").has_value());
  EXPECT_FALSE(input::keyFromName("").has_value());
}

TEST_F(InputKeys, BadKeysAndAxesAreLoggedAndReadAsNothing) {
  // Count is one past the last real key, so it is the first value that has to be refused.
  input::setKey(Key::Count, true);
  EXPECT_FALSE(input::getKey(Key::Count));
  EXPECT_TRUE(logs.containsText("no key number"));

  EXPECT_EQ(input::getAxis("Steering"), 0.f);
  EXPECT_EQ(input::getAxis("Steering"), 0.f);
  // The axis was read twice but logged once, so a game that asks every frame does not flood the
  // log.
  EXPECT_EQ(logs.count("input: no axis named \"Steering\"; it reads 0"), 1);
}

}  // namespace
