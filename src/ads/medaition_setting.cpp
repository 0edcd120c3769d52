#include "ads/medaition_setting.h"

#include <map>

#include "platform/engine/config_file.h"
#include "platform/engine/log.h"

namespace game {
namespace {

struct Values {
  std::string appId, banner, interstitial, rewarded, rectangle, testDevice;
};

const Values& values() {
  static const Values v = [] {
    std::map<std::string, std::string> m = {
        {"appId", "sim-app~0000000001"},
        {"bannerId", "sim-test/banner"},
        {"interstitialId", "sim-test/interstitial"},
        {"rewardedId", "sim-test/rewarded"},
        {"rectangleId", "sim-test/rectangle"},
        {"testDeviceId", "0123456789ABCDEF0123456789ABCDEF"},
    };
    std::string error;
    if (!engine::readTextSettings(engine::configFile("mediation.json"), &m, &error))
      engine::log("Mediation settings: " + error + "; using the test identifiers");
    return Values{m["appId"],      m["bannerId"],    m["interstitialId"],
                  m["rewardedId"], m["rectangleId"], m["testDeviceId"]};
  }();
  return v;
}

}  // namespace

const std::string& MedaitionSetting::AppId() {
  return values().appId;
}
const std::string& MedaitionSetting::BannerId() {
  return values().banner;
}
const std::string& MedaitionSetting::InterstitialId() {
  return values().interstitial;
}
const std::string& MedaitionSetting::RewardedId() {
  return values().rewarded;
}
const std::string& MedaitionSetting::RectangleId() {
  return values().rectangle;
}
const std::string& MedaitionSetting::TestDeviceId() {
  return values().testDevice;
}

}  // namespace game
