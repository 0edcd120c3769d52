#pragma once
// The game after a later launch (terms already accepted), up to the splash with its first ads
// loaded, with the headless UI for overlays and GUI panels, and helpers to read the ad requests.
#include <memory>
#include <string>

#include "ads/ads_plugin_script.h"
#include "platform/ads_sdk/simulation.h"
#include "platform/ui/install.h"
#include "support/game_fixture.h"

namespace testing_support {

class AdsFixture : public GameFixture {
 protected:
  AdsFixture();
  ~AdsFixture() override;

  game::AdsPluginScript& start();  // launches, then waits past the stand-in's load latency
  std::size_t requestsOf(ads_sdk::AdKind kind, const std::string& unit = "") const;
  static std::string npaOf(const ads_sdk::LoadRecord& r);  // "(absent)" when it has none
  std::string lastNpa() const;                             // of the newest request

  std::unique_ptr<ui::UiRuntime> uiRuntime;
};

}  // namespace testing_support
