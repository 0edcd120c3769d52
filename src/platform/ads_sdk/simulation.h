#pragma once
// The simulated ad network's controls for tests and headless runs: timing, fill, scripted
// outcomes and a record of every load request.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads_sdk/ad_request.h"
#include "platform/ads_sdk/ad_types.h"
#include "platform/ads_sdk/mobile_ads.h"

namespace ads_sdk {

struct LoadOutcome {
  bool filled = true;
  AdError error;  // when not filled

  static LoadOutcome fill();
  static LoadOutcome fail(AdError error);
};

struct ShowOutcome {
  enum class Kind { WatchToEnd, CloseEarly, FailToShow };
  Kind kind = Kind::WatchToEnd;
  double closeAfterSeconds = 0.0;  // CloseEarly: the player closes it then (at most its length)
  AdError error;                   // FailToShow; the ad is used up

  static ShowOutcome watchToEnd();
  static ShowOutcome closeEarly(double afterSeconds);
  static ShowOutcome failToShow(AdError error);
};

std::map<std::string, AdapterState> defaultAdapters();

struct SimulationConfig {
  double latency = 0.5;              // real seconds from a load or initialize to its result
  double fillRate = 1.0;             // chance that an unscripted load fills, 0..1
  std::uint64_t seed = 1;            // same seed, same fills
  double interstitialSeconds = 5.0;  // an interstitial closes by itself after this
  double rewardedSeconds = 15.0;     // the length of a rewarded video
  Reward reward{10.0, "coins"};
  std::map<std::string, AdapterState> adapters = defaultAdapters();
};

struct LoadRecord {
  AdKind kind;
  std::string adUnitId;
  AdRequest::Extras extras;
  RequestConfiguration configuration;  // the global one when the load was made
  double requestTime;                  // main queue clock
};

class Simulation {
 public:
  using LoadScript =
      std::function<std::optional<LoadOutcome>(AdKind, std::string_view unitId, const AdRequest&)>;
  using ShowScript = std::function<std::optional<ShowOutcome>(AdKind, std::string_view unitId)>;

  // Refuses bad values with a log line and keeps the old ones; reseeds the fill.
  static bool configure(const SimulationConfig& config);
  static SimulationConfig config();

  // Runs on the SDK worker, one call at a time in request order; nullopt -> the seeded fill.
  static void setLoadScript(LoadScript script);
  // Runs inside show(); nullopt -> watched to the end.
  static void setShowScript(ShowScript script);

  static std::vector<LoadRecord> requests();  // every load since the last reset, in order

  // Back to a fresh process: default config, no scripts or records, no overlay or banners,
  // pending SDK events dropped, the worker joined.
  static void reset();
};

}  // namespace ads_sdk
