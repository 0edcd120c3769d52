/*
 * Decides how the simulated network answers, from a seeded generator, optional scripts and a
 * config, all kept in one mutex-guarded state. A load passes through in two steps: beginLoad
 * records it and packs the config values, script and random draws into a ticket, and decideLoad
 * later works out the result from that ticket alone, without the lock. decideShow settles a show
 * directly. reset() restores the defaults here and clears the dispatch, settings, overlay and
 * banner state.
 */
#include "platform/ads_sdk/simulation.h"

#include <cmath>
#include <exception>
#include <mutex>
#include <random>

#include "platform/ads_sdk/banner_view.h"
#include "platform/ads_sdk/dispatch.h"
#include "platform/ads_sdk/overlay.h"
#include "platform/ads_sdk/sim_state.h"
#include "platform/engine/log.h"
#include "platform/engine/main_queue.h"

namespace ads_sdk {
namespace {

struct State {
  std::mutex mutex;
  SimulationConfig config;
  // Must stay below config: its initialiser reads config.seed, and members are initialised in
  // declaration order.
  std::mt19937_64 rng{config.seed};
  Simulation::LoadScript loadScript;
  Simulation::ShowScript showScript;
  std::vector<LoadRecord> records;
};

State& state() {
  static State s;
  return s;
}

// 53 random bits, so a seed gives the same draws on every standard library.
double draw(std::mt19937_64& rng) {
  // The shift leaves an integer from 0 to 2^53 - 1, which a double holds exactly, so the result is
  // at least 0 and below 1.
  return static_cast<double>(rng() >> 11) * 0x1.0p-53;
}

// Empty when the config is usable, otherwise why not.
std::string problemWith(const SimulationConfig& c) {
  auto bad = [](double v) { return !std::isfinite(v) || v < 0.0; };
  if (bad(c.latency)) return "latency must be a finite number of seconds >= 0";
  // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
  if (!(c.fillRate >= 0.0 && c.fillRate <= 1.0)) return "fillRate must be within 0..1";
  if (bad(c.interstitialSeconds)) return "interstitialSeconds must be finite and >= 0";
  if (bad(c.rewardedSeconds)) return "rewardedSeconds must be finite and >= 0";
  if (!std::isfinite(c.reward.amount)) return "reward amount must be finite";
  return {};
}

}  // namespace

LoadOutcome LoadOutcome::fill() {
  return LoadOutcome{};
}
LoadOutcome LoadOutcome::fail(AdError error) {
  return LoadOutcome{false, std::move(error)};
}

ShowOutcome ShowOutcome::watchToEnd() {
  return ShowOutcome{};
}
ShowOutcome ShowOutcome::closeEarly(double afterSeconds) {
  return ShowOutcome{Kind::CloseEarly, afterSeconds, {}};
}
ShowOutcome ShowOutcome::failToShow(AdError error) {
  return ShowOutcome{Kind::FailToShow, 0.0, std::move(error)};
}

std::map<std::string, AdapterState> defaultAdapters() {
  return {{"sim.ads.NetworkAdapter", AdapterState::Ready},
          {"sim.ads.PartnerVideoAdapter", AdapterState::Ready},
          {"sim.ads.PartnerBannerAdapter", AdapterState::NotReady}};
}

bool Simulation::configure(const SimulationConfig& config) {
  if (std::string why = problemWith(config); !why.empty()) {
    engine::log("ads_sdk: simulation config refused: " + why);
    return false;
  }
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.config = config;
  // Reseeds even when the seed is unchanged, so the sequence of draws restarts with each accepted
  // config.
  s.rng.seed(config.seed);
  return true;
}

SimulationConfig Simulation::config() {
  return detail::currentConfig();
}

void Simulation::setLoadScript(LoadScript script) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.loadScript = std::move(script);
}

void Simulation::setShowScript(ShowScript script) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.showScript = std::move(script);
}

std::vector<LoadRecord> Simulation::requests() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  return s.records;
}

void Simulation::reset() {
  // Comes first and outside the lock: it joins the worker, where a running load script may itself
  // call config() and need this mutex.
  detail::resetDispatch();
  {
    State& s = state();
    std::lock_guard lock(s.mutex);
    static const SimulationConfig kDefaults;  // copied: g++ 12 -O2 misreads a moved temporary
    s.config = kDefaults;
    s.rng.seed(s.config.seed);
    s.loadScript = nullptr;
    s.showScript = nullptr;
    s.records.clear();
  }
  detail::resetMobileAds();
  detail::resetOverlay();
  detail::resetBanners();
}

namespace detail {

LoadTicket beginLoad(AdKind kind, const std::string& adUnitId, const AdRequest& request) {
  const double now = engine::mainQueue().now();
  const RequestConfiguration configuration = MobileAds::requestConfiguration();
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.records.push_back(LoadRecord{kind, adUnitId, request.extras(), configuration, now});
  // Both draws are made for each load, needed or not, so a load's numbers depend on the seed and
  // its place in the sequence, not on how earlier loads ended. Drawing under the same lock as the
  // record keeps the two orders the same.
  const double fillDraw = draw(s.rng);
  const double errorDraw = draw(s.rng);
  return LoadTicket{kind,
                    adUnitId,
                    request,
                    s.loadScript,
                    s.config.fillRate,
                    fillDraw,
                    errorDraw,
                    now + s.config.latency};
}

LoadOutcome decideLoad(const LoadTicket& t) {
  using namespace error_code;
  if (t.adUnitId.empty())
    return LoadOutcome::fail({"Invalid request: no ad unit id", kInvalidRequest});
  if (t.script) {
    try {
      // A script that returns nullopt leaves the decision to the draws below.
      if (std::optional<LoadOutcome> scripted = t.script(t.kind, t.adUnitId, t.request)) {
        return *scripted;
      }
    } catch (const std::exception& e) {
      return LoadOutcome::fail({std::string("Load script failed: ") + e.what(), kInternal});
    } catch (...) {
      return LoadOutcome::fail({"Load script failed", kInternal});
    }
  }
  // With a fillRate of 0.75, a draw of 0.5 fills and a draw of 0.75 does not. A rate of 0 never
  // fills and a rate of 1 always does, since draws stay below 1.
  if (t.fillDraw < t.fillRate) return LoadOutcome::fill();
  return LoadOutcome::fail(t.errorDraw < 0.8 ? AdError{"No fill", kNoFill}
                                             : AdError{"Network error", kNetwork});
}

ShowOutcome decideShow(AdKind kind, const std::string& adUnitId) {
  // Copied under the lock but called after it is released, so a show script can call Simulation
  // without deadlocking on this mutex.
  Simulation::ShowScript script;
  {
    State& s = state();
    std::lock_guard lock(s.mutex);
    script = s.showScript;
  }
  if (!script) return ShowOutcome::watchToEnd();
  try {
    return script(kind, adUnitId).value_or(ShowOutcome::watchToEnd());
  } catch (const std::exception& e) {
    return ShowOutcome::failToShow(
        {std::string("Show script failed: ") + e.what(), error_code::kInternal});
  } catch (...) {
    return ShowOutcome::failToShow({"Show script failed", error_code::kInternal});
  }
}

SimulationConfig currentConfig() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  return s.config;
}

}  // namespace detail
}  // namespace ads_sdk
