#pragma once
// Deployment settings of the advertising SDK: six texts, read once from
// assets/config/mediation.json when first used. Missing keys keep the stand-in's test values.
// "interstitialMinIntervalSeconds" spaces interstitials out; absent, no limit.
#include <filesystem>
#include <string>

namespace game {

// The least time between two interstitials, in seconds (0: no limit), from a settings file; a
// value that is not a number of seconds from 0 up is logged and means no limit.
double ReadInterstitialMinInterval(const std::filesystem::path& file);

class MedaitionSetting {
 public:
  static const std::string& AppId();  // not read by the ads service
  static const std::string& BannerId();
  static const std::string& InterstitialId();
  static const std::string& RewardedId();
  static const std::string& RectangleId();
  static const std::string& TestDeviceId();  // 32 hex digits; not read by the ads service
  static double InterstitialMinInterval();   // seconds; 0 = no limit

  MedaitionSetting() = delete;
};

}  // namespace game
