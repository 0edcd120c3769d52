/*
 * Prepares a scratch scene folder and a UI for menu tests, then opens scenes and feeds them taps
 * and keys. The constructor fills the folder before pointing the scene manager at it and installs
 * the UI last. Scenes open directly or by way of the start scene, which brings the ads service up.
 */
#include "support/menu_fixture.h"

#include <filesystem>

#include "ads/ads_plugin_script.h"
#include "game_state/scene_loading.h"
#include "game_state/settings_keys.h"
#include "platform/ads_sdk/overlay.h"
#include "platform/audio/audio.h"
#include "platform/consent/terms_dialog.h"
#include "platform/input/input.h"
#include "platform/ui/pointers.h"

namespace testing_support {
namespace {

// This state is global and outlives a fixture, so it is cleared on both ends of a test.
void ClearMenuState() {
  audio::clearPlayedForTests();
  input::reset();
  ui::resetPointers();
  consent::setLinkOpener(nullptr);
}

}  // namespace

MenuFixture::MenuFixture() {
  ClearMenuState();
  // The opener captures this, so the destructor has to unset it.
  consent::setLinkOpener([this](const std::string& url) { opened.push_back(url); });
  namespace fs = std::filesystem;
  const fs::path real = COACHLINE_ASSET_DIR "/scenes";
  fs::create_directories(dir / "scenes");
  for (const char* name : {"build", "Start", "MainMenu", "LevelSelection", "LevelSelectionScroll"})
    fs::copy_file(real / (std::string(name) + ".json"),
                  dir / "scenes" / (std::string(name) + ".json"),
                  fs::copy_options::overwrite_existing);
  for (const char* name : {"BusSelection", "Environment Selection", "ModeSelection"})
    writeScene(name, R"({ "scene": ")" + std::string(name) + R"(", "objects": [] })");
  engine->scenes().setSceneDirectory(dir / "scenes");
  uiRuntime = ui::installUi(nullptr, *engine);
}

MenuFixture::~MenuFixture() {
  // UI and engine go explicitly, in this order, so that the clearing below comes after their
  // teardown.
  uiRuntime.reset();
  engine.reset();
  ClearMenuState();
}

void MenuFixture::openMenu(const std::string& scene) {
  std::string error;
  ASSERT_TRUE(engine->scenes().loadNow(scene, &error)) << error;
  frames(1);
}

void MenuFixture::openMenuWithAds(const std::string& scene) {
  termsAcceptedEarlier();
  // Has to be set before launch, which runs the start scene.
  game::SetStartSceneOverride(scene);
  launch();
  frames(2);
  ASSERT_EQ(activeScene(), scene);
}

void MenuFixture::loadInterstitial() {
  game::AdsPluginScript* ads = game::AdsPluginScript::Instance();
  ASSERT_NE(ads, nullptr);
  ads->RequestInterstitial();
  ASSERT_TRUE(framesUntil([&] { return ads->IsinterstitailaAvailable(); }, 300));
}

bool MenuFixture::tap(std::string_view path) {
  return ui::tap(at(path));
}

void MenuFixture::backKey() {
  // Begins a new input frame so that the key change belongs to the frame stepped next.
  input::beginFrame();
  input::setKey(input::kBackKey, true);
  frames(1);
  input::beginFrame();
  input::setKey(input::kBackKey, false);
}

int MenuFixture::logLinesWith(std::string_view text) const {
  int n = 0;
  for (const std::string& line : logs.lines()) n += line.find(text) != std::string::npos;
  return n;
}

bool MenuFixture::interstitialUp() const {
  // There may be no overlay, so the pointer is tested before its kind.
  auto overlay = ads_sdk::currentOverlay();
  return overlay && overlay->kind == ads_sdk::AdKind::Interstitial;
}

}  // namespace testing_support
