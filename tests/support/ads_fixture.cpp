/*
 * Brings the game up with terms accepted and a UI installed, and reads back the ad requests that
 * the simulation recorded.
 */
#include "support/ads_fixture.h"

#include "game_state/settings_keys.h"
#include "platform/engine/screen.h"
#include "platform/ui/pointers.h"

namespace testing_support {

AdsFixture::AdsFixture() {
  engine::Screen::setSize(1920, 1080);
  ui::resetPointers();
  uiRuntime = ui::installUi(nullptr, *engine);
}

AdsFixture::~AdsFixture() {
  // The UI was installed on the engine, so it goes before the base class destroys that engine.
  uiRuntime.reset();
  ui::resetPointers();
}

game::AdsPluginScript& AdsFixture::start() {
  // Stored before the launch, so the start scene already finds it.
  store.setInt(game::keys::GDPRShown, 1);
  launch();
  frames(60);
  return *game::AdsPluginScript::Instance();
}

std::size_t AdsFixture::requestsOf(ads_sdk::AdKind kind, const std::string& unit) const {
  // An empty unit matches every request of the kind.
  std::size_t n = 0;
  for (const auto& r : ads_sdk::Simulation::requests())
    n += r.kind == kind && (unit.empty() || r.adUnitId == unit);
  return n;
}

std::string AdsFixture::npaOf(const ads_sdk::LoadRecord& r) {
  for (const auto& [k, v] : r.extras)
    if (k == "npa") return v;
  return "(absent)";
}

std::string AdsFixture::lastNpa() const {
  const auto all = ads_sdk::Simulation::requests();
  return all.empty() ? "(no request)" : npaOf(all.back());
}

}  // namespace testing_support
