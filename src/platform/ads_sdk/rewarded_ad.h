#pragma once
// A video the player chooses to watch for a reward. It has no release: drop the pointer, and a
// pending load still completes and fires this ad's own handlers.
#include <memory>
#include <string>

#include "platform/ads_sdk/ad_base.h"

namespace ads_sdk {

class RewardedAd : public AdBase {
  struct Token {};

 public:
  static std::shared_ptr<RewardedAd> create(std::string adUnitId);
  RewardedAd(Token, std::string adUnitId);

  Event<AdErrorArgs> onFailedToShow;
  Event<Reward> onUserEarnedReward;

  // Loaded: opening, the reward if watched to the end, closed. Otherwise failed to show.
  void show();

 private:
  void failToShow(AdError error);
};

}  // namespace ads_sdk
