/*
 * Turns mediation.json into values the ads code can use: a set of identifier texts and a minimum
 * spacing for interstitials. The two come from separate reads of the file, each result held in a
 * function-local static, so edits made after first use wait for the next run. An unreadable file
 * yields the built-in texts and a spacing of zero.
 */
#include "ads/medaition_setting.h"

#include <charconv>
#include <cmath>
#include <map>

#include "platform/compat.h"
#include "platform/engine/config_file.h"
#include "platform/engine/log.h"

namespace game {
namespace {

constexpr const char* kMinIntervalKey = "interstitialMinIntervalSeconds";

struct Values {
  std::string appId, banner, interstitial, rewarded, rectangle, testDevice;
};

const Values& values() {
  static const Values v = [] {
    // Filled before the read so that a file naming only bannerId changes that one text and leaves
    // the other five as listed.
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

double ReadInterstitialMinInterval(const std::filesystem::path& file) {
  std::map<std::string, std::string> m;
  std::string error;
  if (!engine::readTextSettings(file, &m, &error)) return 0.0;  // the identifiers' read logs it
  auto it = m.find(kMinIntervalKey);
  if (it == m.end()) return 0.0;
  const std::string& text = it->second;
  double seconds = -1.0;
  const auto [end, ec] = compat::fromChars(text.data(), text.data() + text.size(), seconds);
  // The whole text must be a number: "30" gives 30, while "30s" stops at the s and gives 0.
  // Writing !(seconds >= 0.0) refuses NaN along with negatives, and infinity, which passes that
  // comparison, needs the isfinite test.
  if (ec != std::errc() || end != text.data() + text.size() || !(seconds >= 0.0) ||
      !std::isfinite(seconds)) {
    engine::log("Mediation settings: " + file.string() + ": " + kMinIntervalKey + " \"" + text +
                "\" is not a number of seconds; interstitials are not spaced out");
    return 0.0;
  }
  return seconds;
}

double MedaitionSetting::InterstitialMinInterval() {
  static const double seconds = ReadInterstitialMinInterval(engine::configFile("mediation.json"));
  return seconds;
}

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
