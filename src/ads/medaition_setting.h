#pragma once
// Deployment settings of the advertising SDK: six texts, read once from
// assets/config/mediation.json when first used. Missing keys keep the stand-in's test values.
#include <string>

namespace game {

class MedaitionSetting {
 public:
  static const std::string& AppId();  // not read by the ads service
  static const std::string& BannerId();
  static const std::string& InterstitialId();
  static const std::string& RewardedId();
  static const std::string& RectangleId();
  static const std::string& TestDeviceId();  // 32 hex digits; not read by the ads service

  MedaitionSetting() = delete;
};

}  // namespace game
