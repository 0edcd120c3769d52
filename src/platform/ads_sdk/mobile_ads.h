#pragma once
// Process-wide SDK calls: start-up, background behaviour, request configuration and the consent
// flag of one mediation partner's adapter.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/ads_sdk/ad_request.h"

namespace ads_sdk {

enum class AdapterState { NotReady, Ready };

struct InitializationStatus {
  std::map<std::string, AdapterState> adapters;  // adapter class name -> state
};

class MobileAds {
 public:
  // Completes on the main queue after the simulated latency with Simulation's adapter list.
  static void initialize(std::function<void(const InitializationStatus&)> onComplete);

  static void setPauseAppOnBackground(bool pause);
  static bool pauseAppOnBackground();  // false until set

  static void setRequestConfiguration(const RequestConfiguration& configuration);
  static RequestConfiguration requestConfiguration();

  static void setMediationConsent(bool consent);
  static std::optional<bool> mediationConsent();  // nullopt until set
};

namespace detail {
void resetMobileAds();
}  // namespace detail

}  // namespace ads_sdk
