/*
 * Runs the menu scenes from a scratch folder and drives them as a player would, by taps and the
 * back key. Setup copies the real menu files, writes empty scenes for the screens behind them and
 * installs the UI; the helpers then load a scene and look objects up by path.
 */
#include "support/menu_fixture.h"

#include <filesystem>
#include <stdexcept>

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

void ClearMenuState() {
  audio::clearPlayedForTests();
  input::reset();
  ui::resetPointers();
  consent::setLinkOpener(nullptr);
}

}  // namespace

MenuFixture::MenuFixture() {
  ClearMenuState();
  // The callback holds this fixture, so the destructor has to unset it through ClearMenuState.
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
  // The base constructor has already read the build list from the asset folder; from here on
  // scenes load from the copies.
  engine->scenes().setSceneDirectory(dir / "scenes");
  uiRuntime = ui::installUi(nullptr, *engine);
}

MenuFixture::~MenuFixture() {
  // The UI goes before the engine it was installed on. The base destructor's own reset then finds
  // an empty pointer.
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
  store.setInt(game::keys::GDPRShown, 1);
  // Must be set before the launch, because the start scene decides where to go next.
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

engine::SceneObject& MenuFixture::at(std::string_view path) {
  if (path.starts_with('/')) path.remove_prefix(1);
  // "/Root/Child" gives "Root", and the search below goes on with "Child". Without a slash the
  // whole path is the root's name.
  const std::string_view rootName = path.substr(0, path.find('/'));
  for (auto& r : engine->sceneRoots()) {
    // Several roots may share a name, so a root without the wanted child does not end the search.
    if (r->name() != rootName) continue;
    if (rootName.size() == path.size()) return *r;
    if (engine::SceneObject* o = r->findChild(path.substr(rootName.size() + 1))) return *o;
  }
  // GoogleTest fails the test on an exception; a reference cannot be null.
  throw std::runtime_error("no scene object " + std::string(path));
}

bool MenuFixture::tap(std::string_view path) {
  return ui::tap(at(path));
}

void MenuFixture::backKey() {
  // The key is held for one whole frame; its release is entered afterwards and no frame runs for
  // it here.
  input::beginFrame();
  input::setKey(input::kBackKey, true);
  frames(1);
  input::beginFrame();
  input::setKey(input::kBackKey, false);
}

int MenuFixture::clicks() const {
  int n = 0;
  for (const std::string& s : audio::playedForTests()) n += s == "click";
  return n;
}

bool MenuFixture::interstitialUp() const {
  auto overlay = ads_sdk::currentOverlay();
  return overlay && overlay->kind == ads_sdk::AdKind::Interstitial;
}

}  // namespace testing_support
