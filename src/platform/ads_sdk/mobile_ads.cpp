/*
 * Holds the process-wide ad settings behind one mutex and simulates SDK start-up. Getters and
 * setters copy values under the lock, so no reference into the shared state gets out.
 * Initialization does not touch that state: it takes the simulation's config, fills in the adapter
 * list as a worker job and reports on the main queue.
 */
#include "platform/ads_sdk/mobile_ads.h"

#include <memory>
#include <mutex>

#include "platform/ads_sdk/dispatch.h"
#include "platform/ads_sdk/sim_state.h"
#include "platform/engine/log.h"
#include "platform/engine/main_queue.h"

namespace ads_sdk {
namespace {

struct State {
  std::mutex mutex;
  bool pauseOnBackground = false;
  RequestConfiguration requestConfiguration;
  std::optional<bool> mediationConsent;
};

State& state() {
  static State s;
  return s;
}

}  // namespace

void MobileAds::initialize(std::function<void(const InitializationStatus&)> onComplete) {
  const SimulationConfig config = detail::currentConfig();
  auto status = std::make_shared<InitializationStatus>();
  // Both callbacks share the status: the job fills it, and the delivery reads it only after that
  // job has finished. The adapters are copied now, so a later configure() does not change this
  // result. With the clock at 10 and a latency of 0.5, onComplete runs at 10.5 at the earliest.
  detail::runThenDeliver([status, adapters = config.adapters] { status->adapters = adapters; },
                         [status, onComplete = std::move(onComplete)] {
                           if (engine::traceEnabled()) engine::trace("ad: mobile ads initialized");
                           if (onComplete) onComplete(*status);
                         },
                         engine::mainQueue().now() + config.latency);
}

void MobileAds::setPauseAppOnBackground(bool pause) {
  std::lock_guard lock(state().mutex);
  state().pauseOnBackground = pause;
}

bool MobileAds::pauseAppOnBackground() {
  std::lock_guard lock(state().mutex);
  return state().pauseOnBackground;
}

void MobileAds::setRequestConfiguration(const RequestConfiguration& configuration) {
  std::lock_guard lock(state().mutex);
  state().requestConfiguration = configuration;
}

RequestConfiguration MobileAds::requestConfiguration() {
  std::lock_guard lock(state().mutex);
  return state().requestConfiguration;
}

void MobileAds::setMediationConsent(bool consent) {
  std::lock_guard lock(state().mutex);
  state().mediationConsent = consent;
}

std::optional<bool> MobileAds::mediationConsent() {
  std::lock_guard lock(state().mutex);
  return state().mediationConsent;
}

namespace detail {

void resetMobileAds() {
  std::lock_guard lock(state().mutex);
  State& s = state();
  s.pauseOnBackground = false;
  s.requestConfiguration = {};
  // Back to unset, which callers can tell apart from a consent of false.
  s.mediationConsent.reset();
}

}  // namespace detail
}  // namespace ads_sdk
