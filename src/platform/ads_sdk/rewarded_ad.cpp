/*
 * Shows a loaded rewarded video and turns its end into events. An ad that is not loaded, a
 * scripted failure and another ad on screen all go through failToShow, which fires onFailedToShow.
 * A show that runs its course ends in closed, preceded by the reward when it was watched to the
 * end.
 */
#include "platform/ads_sdk/rewarded_ad.h"

#include <charconv>

#include "platform/compat.h"
#include "platform/ads_sdk/sim_state.h"
#include "platform/engine/log.h"

namespace ads_sdk {
namespace {

std::string rewardText(const Reward& reward) {
  char buffer[32];
  auto [end, ec] = compat::toChars(buffer, buffer + sizeof buffer, reward.amount);
  // If the number cannot be converted into the buffer, the range is empty and the text is just a
  // space and the type.
  return std::string(buffer, ec == std::errc() ? end : buffer) + " " + reward.type;
}

}  // namespace

std::shared_ptr<RewardedAd> RewardedAd::create(std::string adUnitId) {
  return std::make_shared<RewardedAd>(Token{}, std::move(adUnitId));
}

RewardedAd::RewardedAd(Token, std::string adUnitId)
    : AdBase(AdKind::Rewarded, std::move(adUnitId)) {}

void RewardedAd::show() {
  using namespace error_code;
  if (!isLoaded()) return failToShow({"Ad not ready", kNotReady});
  const ShowOutcome outcome = detail::decideShow(kind(), adUnitId());
  if (outcome.kind == ShowOutcome::Kind::FailToShow) {
    useUp();
    return failToShow(outcome.error);
  }
  const SimulationConfig config = detail::currentConfig();
  // The reward is copied into the callback, so a configure() while the video plays does not change
  // what is paid out.
  const bool shown =
      present(config.rewardedSeconds, outcome, [this, reward = config.reward](bool watchedToEnd) {
        if (watchedToEnd) {
          if (engine::traceEnabled()) traceEvent("earned reward " + rewardText(reward));
          onUserEarnedReward.fire(sender(), reward);
        }
        traceEvent("closed");
        onClosed.fire(sender(), EventArgs{});
      });
  if (!shown) failToShow({"Another ad is already showing", kAlreadyShowing});
}

void RewardedAd::failToShow(AdError error) {
  deliver([this, error = std::move(error)] {
    traceEvent("failed to show: " + error.toString());
    onFailedToShow.fire(sender(), AdErrorArgs{error});
  });
}

}  // namespace ads_sdk
