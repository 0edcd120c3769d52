/*
 * Sets up and tears down the engine's UI for each test. Process-wide state is reset on both sides,
 * so a test neither inherits settings nor leaves any behind.
 */
#include "game/fx/fx_fixture.h"

#include <cmath>

#include "fx/fade.h"
#include "fx/noise.h"
#include "fx/screenshot_script.h"
#include "platform/audio/audio.h"
#include "platform/engine/screen.h"
#include "platform/input/input.h"
#include "platform/native_dialog/alert.h"
#include "platform/ui/pointers.h"

namespace fx_test {
namespace {

void ResetFxState() {
  game::Fade::replacementShaders.clear();
  game::Fade::shaderLookup = nullptr;
  game::Fade::colorPropertyNameCandidates = {"_Color", "_TintColor"};
  game::ScreenShotScript::capture = nullptr;
  game::ScreenShotScript::folder.clear();
  game::Noise::reseed(1);
  native_dialog::resetAlerts();
  input::reset();
  ui::resetPointers();
  audio::clearPlayedForTests();
  engine::Screen::setSize(1920, 1080);
}

}  // namespace

FxFixture::FxFixture() {
  ResetFxState();
  uiRuntime = ui::installUi(nullptr, *engine);
}

// The UI was installed on the engine, so it goes first; the statics are reset once both are gone.
FxFixture::~FxFixture() {
  uiRuntime.reset();
  engine.reset();
  ResetFxState();
}

// Expects unit quaternions. Their dot product is 1 or -1 for the same rotation, so the inner abs
// accepts both signs.
bool sameRotation(const glm::quat& a, const glm::quat& b, float tolerance) {
  return std::abs(std::abs(glm::dot(a, b)) - 1.f) < tolerance;
}

}  // namespace fx_test
