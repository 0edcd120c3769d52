#include "support/game_fixture.h"

#include "ads/ads_plugin_script.h"
#include "app/register_all.h"
#include "game_state/scene_loading.h"
#include "platform/ads_sdk/simulation.h"
#include "platform/consent/consent_dialog.h"
#include "platform/consent/terms_dialog.h"
#include "platform/engine/screen.h"
#include "platform/native_dialog/toast.h"

namespace testing_support {
namespace {
void resetStandIns() {
  ads_sdk::Simulation::reset();
  consent::resetTermsDialog();
  consent::resetConsentDialog();
  native_dialog::resetToasts();
  game::AdsPluginScript::setInstance(nullptr);
  game::AdsPluginScript::userConsent = false;
  game::SetStartSceneOverride("");
  engine::Screen::setSleepTimeout(engine::Screen::kSystemSetting);
}
}  // namespace

GameFixture::GameFixture() {
  game::RegisterGameTypes();
  engine::setCurrentSettings(&store);
  resetStandIns();
  // Replaces the scratch folders that the base constructor has just set.
  engine->scenes().setSceneDirectory(COACHLINE_ASSET_DIR "/scenes");
  engine::setResourceDirectory(COACHLINE_ASSET_DIR "/prefabs");
  engine->scenes().setWaitForWorkers(true);
  std::string error;
  EXPECT_TRUE(engine->scenes().loadBuildList(&error)) << error;
}

GameFixture::~GameFixture() {
  // The engine goes first, while the settings its objects may use are still installed.
  engine.reset();
  resetStandIns();
  engine::setCurrentSettings(nullptr);
}

void GameFixture::launch() {
  std::string error;
  // The first entry of the build list is the start scene.
  ASSERT_TRUE(engine->scenes().loadNow(engine->scenes().buildList()[0], &error)) << error;
}

void GameFixture::restartProcess() {
  engine.reset();
  resetStandIns();
  engine = std::make_unique<engine::Engine>();
  // The scene folder belongs to the new engine and must be set again, while the resource folder is
  // global and still stands.
  engine->scenes().setSceneDirectory(COACHLINE_ASSET_DIR "/scenes");
  engine->scenes().setWaitForWorkers(true);
  std::string error;
  EXPECT_TRUE(engine->scenes().loadBuildList(&error)) << error;
}

}  // namespace testing_support
