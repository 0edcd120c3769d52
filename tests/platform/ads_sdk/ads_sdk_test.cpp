/*
 * Drives the simulated ad SDK through loads, shows, closes and releases on a hand-stepped clock
 * and compares the resulting events with exact lists. A test sets up the simulation, creates an
 * ad, usually hooks it with record(), calls load() or show(), then steps the main queue with
 * runTo(), during which the load results reach the handlers. Settings, scripts, queue and clock
 * are shared by the whole process, so the fixture resets them around each test. Latencies and
 * display lengths are seconds on the queue's clock, which is why expected times can be worked out
 * by plain addition.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads_sdk/ads_sdk.h"
#include "platform/engine/log.h"
#include "platform/engine/main_queue.h"

namespace {

using namespace ads_sdk;
using Events = std::vector<std::string>;

// One frame in seconds. Tests step to t - kFrame to show that something has not happened yet, and
// then to t to show that it has.
constexpr double kFrame = 1.0 / 60.0;

// Gives each test a fresh SDK at time 0 and a single list of everything the recorded ads reported.
class AdsSdk : public ::testing::Test {
 protected:
  void SetUp() override { resetAll(); }
  // Resetting here as well drops deliveries still queued by the test before the fixture, and the
  // `events` list its handlers write to, goes away.
  void TearDown() override { resetAll(); }

  static void resetAll() {
    Simulation::reset();
    // The queue is emptied before its clock is set back, so nothing left over from an earlier test
    // can run in the runDue() that follows.
    engine::mainQueue().clear();
    // Puts the clock back to 0. runTo() starts from q.now(), so with a clock left at 20 from an
    // earlier test a runTo(1.0) would run no frame at all.
    engine::mainQueue().runDue(0.0);
  }

  // Frames of 1/60 s up to exactly `t`, as the headless loop runs them.
  static void runTo(double t) {
    engine::MainQueue& q = engine::mainQueue();
    for (double now = q.now(); now < t;) {
      // The last step is cut short to land on `t` itself, so work due exactly at `t` has run when
      // the loop ends. A `t` at or before the current time runs nothing.
      now = std::min(t, now + kFrame);
      q.runDue(now);
    }
  }

  static AdRequest npaRequest(const std::string& npa) {
    AdRequest r;
    r.addExtra("npa", npa);
    return r;
  }

  // Lets table-driven tests create an ad from its kind. The result is typed as AdBase, so passing
  // it to record() picks the base overload even for a rewarded ad.
  static std::shared_ptr<AdBase> makeAd(AdKind kind, const std::string& unit) {
    switch (kind) {
      case AdKind::Interstitial:
        return Interstitial::create(unit);
      case AdKind::Rewarded:
        return RewardedAd::create(unit);
      case AdKind::Banner:
        return BannerView::create(unit, AdSize::Banner(), AdPosition::Top);
    }
    // Reached only by a value outside the three enumerators; the switch returns for each of them.
    return nullptr;
  }

  // Every event of the ad, as "<name> <event>", in delivery order.
  void record(AdBase& ad, const std::string& name) {
    // The handlers copy `name` but hold the fixture by pointer, so they may outlive the caller's
    // string but not the fixture.
    ad.onLoaded.connect([=, this](void*, const EventArgs&) { events.push_back(name + " loaded"); });
    ad.onFailedToLoad.connect([=, this](void*, const AdFailedToLoadArgs& a) {
      events.push_back(name + " failed: " + a.error.toString());
    });
    ad.onOpening.connect(
        [=, this](void*, const EventArgs&) { events.push_back(name + " opening"); });
    ad.onClosed.connect([=, this](void*, const EventArgs&) { events.push_back(name + " closed"); });
  }

  void record(RewardedAd& ad, const std::string& name) {
    // The cast selects the AdBase overload. Without it the call would resolve to this same
    // function and recurse without end.
    record(static_cast<AdBase&>(ad), name);
    ad.onFailedToShow.connect([=, this](void*, const AdErrorArgs& a) {
      events.push_back(name + " failed to show: " + a.error.toString());
    });
    ad.onUserEarnedReward.connect([=, this](void*, const Reward& r) {
      // The amount is cut to a whole number to keep the text short: 10 of type "coins" becomes "r
      // reward 10 coins" for an ad recorded as "r".
      events.push_back(name + " reward " + std::to_string(static_cast<int>(r.amount)) + " " +
                       r.type);
    });
  }

  // One list for all recorded ads, so a test can check the order of events across ads as well as
  // within one.
  Events events;
};

// ---- loading ----

TEST_F(AdsSdk, ScriptDecidesEachLoadAndResultsArriveAfterTheLatency) {
  // One load: what the script answers for it, the event text expected after the ad's name, and
  // whether the ad ends up loaded. An empty outcome leaves the decision to the fill rate.
  struct Case {
    AdKind kind;
    std::optional<LoadOutcome> outcome;
    std::string expected;
    bool loaded;
  };
  const std::vector<Case> cases = {
      {AdKind::Interstitial, LoadOutcome::fill(), "loaded", true},
      {AdKind::Interstitial, LoadOutcome::fail({"No fill", 3}), "failed: No fill (code 3)", false},
      {AdKind::Rewarded, LoadOutcome::fill(), "loaded", true},
      {AdKind::Rewarded, LoadOutcome::fail({"Network error", 2}), "failed: Network error (code 2)",
       false},
      {AdKind::Banner, LoadOutcome::fill(), "loaded", true},
      {AdKind::Banner, std::nullopt, "loaded", true},  // the default fill rate is 1
  };
  std::map<std::string, std::optional<LoadOutcome>> script;
  // Each case gets its own unit id, u0 to u5, which is how the script finds its answer. The map is
  // filled before any load, because the script reads it from another thread.
  for (std::size_t i = 0; i < cases.size(); ++i) script["u" + std::to_string(i)] = cases[i].outcome;
  Simulation::setLoadScript([&](AdKind, std::string_view unit, const AdRequest&) {
    return script.at(std::string(unit));
  });
  ASSERT_TRUE(Simulation::configure({.latency = 1.0}));

  std::vector<std::shared_ptr<AdBase>> ads;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    ads.push_back(makeAd(cases[i].kind, "u" + std::to_string(i)));
    record(*ads.back(), "u" + std::to_string(i));
    ads.back()->load(AdRequest{});
    EXPECT_FALSE(ads.back()->isLoaded());
  }
  // One frame short of the latency. All loads were made at time 0 with a latency of 1.0, so none
  // may have reported by now.
  runTo(1.0 - kFrame);
  EXPECT_TRUE(events.empty());
  runTo(1.0);

  ASSERT_EQ(events.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    // All six results fall due at the same moment, so matching by index also checks that ties are
    // delivered in the order of the load() calls.
    EXPECT_EQ(events[i], "u" + std::to_string(i) + " " + cases[i].expected);
    EXPECT_EQ(ads[i]->isLoaded(), cases[i].loaded);
  }
}

TEST_F(AdsSdk, SameSeedGivesTheSameFills) {
  // Plays the same 40 loads from a clean start and returns the events. The reset inside matters:
  // it brings the clock back to 0, so the second and third run see the same times as the first and
  // runTo(0.2) steps again.
  auto run = [this](std::uint64_t seed) {
    resetAll();
    events.clear();
    EXPECT_TRUE(Simulation::configure({.latency = 0.1, .fillRate = 0.5, .seed = seed}));
    std::vector<std::shared_ptr<Interstitial>> ads;
    for (int i = 0; i < 40; ++i) {
      ads.push_back(Interstitial::create("i"));
      record(*ads.back(), std::to_string(i));
      ads.back()->load(AdRequest{});
    }
    runTo(0.2);
    return events;
  };
  const Events first = run(7);
  EXPECT_EQ(run(7), first);
  EXPECT_NE(run(8), first);

  ASSERT_EQ(first.size(), 40u);
  const auto fills = std::count_if(first.begin(), first.end(),
                                   [](const std::string& e) { return e.ends_with(" loaded"); });
  // Wide bounds around the 20 fills that a rate of 0.5 gives on average out of 40. They catch a
  // rate that is ignored, which would give 0 or 40, without depending on the exact random
  // sequence.
  EXPECT_GT(fills, 5);
  EXPECT_LT(fills, 35);
  // With no script the simulation picks the error itself, so both of its failure texts are
  // accepted here.
  for (const std::string& e : first) {
    EXPECT_TRUE(e.ends_with(" loaded") || e.ends_with("failed: No fill (code 3)") ||
                e.ends_with("failed: Network error (code 2)"))
        << e;
  }
}

TEST_F(AdsSdk, ScriptRunsOnTheWorkerAndHandlersOnTheMainThread) {
  const std::thread::id mainThread = std::this_thread::get_id();
  std::thread::id scriptThread;
  std::vector<std::thread::id> handlerThreads;
  Simulation::setLoadScript([&](AdKind, std::string_view, const AdRequest&) {
    scriptThread = std::this_thread::get_id();
    // An empty answer hands the load back to the default fill rate of 1, so the ad loads and the
    // rest of the chain can run.
    return std::optional<LoadOutcome>{};
  });
  auto ad = RewardedAd::create("r");
  ad->onLoaded.connect([&](void*, const EventArgs&) {
    handlerThreads.push_back(std::this_thread::get_id());
    // Showing from inside the loaded handler checks that an ad is already usable when its event
    // arrives.
    ad->show();
  });
  ad->onOpening.connect(
      [&](void*, const EventArgs&) { handlerThreads.push_back(std::this_thread::get_id()); });
  ad->onUserEarnedReward.connect(
      [&](void*, const Reward&) { handlerThreads.push_back(std::this_thread::get_id()); });
  ad->onClosed.connect(
      [&](void*, const EventArgs&) { handlerThreads.push_back(std::this_thread::get_id()); });
  ad->load(AdRequest{});
  runTo(20.0);

  EXPECT_NE(scriptThread, mainThread);
  // A default-constructed id stands for no thread. Without this check the test would pass even if
  // the script had never been called.
  EXPECT_NE(scriptThread, std::thread::id());
  // Four entries, one each for loaded, opening, reward and closed. A missing or repeated event
  // changes the length and fails the comparison too.
  EXPECT_EQ(handlerThreads, std::vector<std::thread::id>(4, mainThread));
}

TEST_F(AdsSdk, ReplacedRewardedAdStillFiresItsOwnLoadedHandler) {
  std::vector<void*> loadedSenders;
  auto onLoaded = [&](void* sender, const EventArgs&) { loadedSenders.push_back(sender); };
  auto rewarded = RewardedAd::create("r");
  rewarded->onLoaded.connect(onLoaded);
  rewarded->load(AdRequest{});
  // A weak pointer watches the first ad without keeping it alive, so expired() shows whether
  // something else still owns it.
  std::weak_ptr<RewardedAd> first = rewarded;
  // Kept as a plain address for comparison only. The first ad is still alive when the second is
  // created, so the two addresses are sure to differ.
  void* firstAddress = rewarded.get();

  rewarded = RewardedAd::create("r");  // the game drops the old one without a release
  rewarded->onLoaded.connect(onLoaded);
  rewarded->load(AdRequest{});
  EXPECT_FALSE(first.expired()) << "the pending load keeps the replaced ad alive";

  runTo(1.0);
  EXPECT_EQ(loadedSenders, (std::vector<void*>{firstAddress, rewarded.get()}));
  EXPECT_TRUE(first.expired()) << "nothing holds the replaced ad once its load is delivered";
}

// The latency is read when load() is called, so changing it later does not move a load already
// under way. Here slow is due at 1.0, while fast and second are both due at 0.2.
TEST_F(AdsSdk, EventsArriveInTheOrderTheNetworkReportsThem) {
  auto slow = Interstitial::create("slow");
  auto fast = Interstitial::create("fast");
  auto second = Interstitial::create("second");
  record(*slow, "slow");
  record(*fast, "fast");
  record(*second, "second");
  ASSERT_TRUE(Simulation::configure({.latency = 1.0}));
  slow->load(AdRequest{});
  ASSERT_TRUE(Simulation::configure({.latency = 0.2}));
  fast->load(AdRequest{});
  second->load(AdRequest{});
  // Even when one call delivers everything, the order follows the due times, not the order of the
  // requests. The tie at 0.2 is settled by which was requested first.
  engine::mainQueue().runDue(5.0);  // one long frame: all due at once

  EXPECT_EQ(events, (Events{"fast loaded", "second loaded", "slow loaded"}));
}

// A record holds the configuration as it was at the load, so switching the child-directed tag
// afterwards must leave records[0] unchanged.
TEST_F(AdsSdk, RequestsRecordExtrasAndTheGlobalConfigurationOfTheirMoment) {
  MobileAds::setRequestConfiguration({.tagForChildDirectedTreatment = true});
  auto interstitial = Interstitial::create("inter");
  interstitial->load(npaRequest("1"));
  runTo(2.0);
  MobileAds::setRequestConfiguration({.tagForChildDirectedTreatment = false});
  auto banner = BannerView::create("banner", AdSize::Banner(), AdPosition::TopRight);
  banner->load(npaRequest("0"));

  // The banner's load was made just now and no frame has run since, yet its request is already
  // listed: requests are recorded at the call, not at delivery.
  const std::vector<LoadRecord> records = Simulation::requests();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].kind, AdKind::Interstitial);
  EXPECT_EQ(records[0].adUnitId, "inter");
  EXPECT_EQ(records[0].extras, (AdRequest::Extras{{"npa", "1"}}));
  EXPECT_TRUE(records[0].configuration.tagForChildDirectedTreatment);
  EXPECT_DOUBLE_EQ(records[0].requestTime, 0.0);
  EXPECT_EQ(records[1].kind, AdKind::Banner);
  EXPECT_EQ(records[1].extras, (AdRequest::Extras{{"npa", "0"}}));
  EXPECT_FALSE(records[1].configuration.tagForChildDirectedTreatment);
  EXPECT_DOUBLE_EQ(records[1].requestTime, 2.0);
}

// Both faults end as ordinary failure events. A missing unit id gives code 1, and an exception
// thrown by the script is caught and its text passed on with code 0.
TEST_F(AdsSdk, BadLoadsFailWithAClearError) {
  Simulation::setLoadScript(
      [](AdKind, std::string_view unit, const AdRequest&) -> std::optional<LoadOutcome> {
        if (unit == "throws") throw std::runtime_error("boom");
        return std::nullopt;
      });
  auto noUnit = Interstitial::create("");
  auto throws = Interstitial::create("throws");
  record(*noUnit, "none");
  record(*throws, "throws");
  noUnit->load(AdRequest{});
  throws->load(AdRequest{});
  runTo(1.0);

  EXPECT_EQ(events, (Events{"none failed: Invalid request: no ad unit id (code 1)",
                            "throws failed: Load script failed: boom (code 0)"}));
  EXPECT_FALSE(throws->isLoaded());
}

TEST_F(AdsSdk, ConfigureRefusesBadValuesAndKeepsTheOldOnes) {
  // Each entry has one bad value and leaves the rest at their defaults, so a refusal can only come
  // from that value. NaN needs its own entry because it compares false with everything and slips
  // past a plain "less than zero" test.
  const std::vector<SimulationConfig> bad = {
      {.latency = -1.0},
      {.fillRate = 1.5},
      {.fillRate = -0.1},
      {.interstitialSeconds = -2.0},
      {.rewardedSeconds = std::numeric_limits<double>::infinity()},
      {.latency = std::numeric_limits<double>::quiet_NaN()}};
  // Values unlike the defaults, such as a fill rate of 0.25 instead of 1, so that a refused call
  // which fell back to defaults would be noticed.
  ASSERT_TRUE(Simulation::configure({.latency = 2.0, .fillRate = 0.25}));
  for (const SimulationConfig& c : bad) {
    // A new capture for each entry, so the message from an earlier refusal cannot satisfy the
    // check for a later one.
    engine::LogCapture log;
    EXPECT_FALSE(Simulation::configure(c));
    EXPECT_TRUE(log.containsText("simulation config refused"));
  }
  EXPECT_DOUBLE_EQ(Simulation::config().latency, 2.0);
  EXPECT_DOUBLE_EQ(Simulation::config().fillRate, 0.25);
}

TEST_F(AdsSdk, ResetDropsPendingEventsAndState) {
  auto ad = Interstitial::create("i");
  record(*ad, "i");
  ad->load(AdRequest{});
  auto rewarded = RewardedAd::create("r");
  record(*rewarded, "r");
  rewarded->show();  // not loaded: its failure is already on the main queue
  bool initialized = false;
  MobileAds::initialize([&](const InitializationStatus&) { initialized = true; });
  MobileAds::setMediationConsent(true);
  Simulation::setLoadScript([](AdKind, std::string_view, const AdRequest&) {
    return std::optional(LoadOutcome::fail({"No fill", 3}));
  });

  // Only the simulation is reset here, not the queue as in resetAll(). The reset itself must
  // therefore discard the load result, the show failure and the initialize callback that are under
  // way.
  Simulation::reset();
  runTo(2.0);

  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(initialized);
  EXPECT_TRUE(Simulation::requests().empty());
  EXPECT_EQ(MobileAds::mediationConsent(), std::nullopt);
  // An ad created before the reset stays usable: its dropped load does not block a new one, which
  // is made at 2.0 and has arrived by 3.0.
  ad->load(AdRequest{});  // the script is gone too
  runTo(3.0);
  EXPECT_EQ(events, (Events{"i loaded"}));
}

// ---- start-up and global settings ----

TEST_F(AdsSdk, InitializeCompletesLaterOnTheMainQueue) {
  const std::map<std::string, AdapterState> adapters = {{"A", AdapterState::Ready},
                                                        {"B", AdapterState::NotReady}};
  ASSERT_TRUE(Simulation::configure({.latency = 0.5, .adapters = adapters}));
  std::optional<InitializationStatus> status;
  MobileAds::initialize([&](const InitializationStatus& s) { status = s; });
  runTo(0.5 - kFrame);
  EXPECT_FALSE(status);
  runTo(0.5);
  ASSERT_TRUE(status);
  EXPECT_EQ(status->adapters, adapters);
}

TEST_F(AdsSdk, GlobalSettingsStartUnsetAndKeepWhatIsSet) {
  EXPECT_EQ(MobileAds::mediationConsent(), std::nullopt);
  EXPECT_FALSE(MobileAds::pauseAppOnBackground());
  EXPECT_FALSE(MobileAds::requestConfiguration().tagForChildDirectedTreatment);
  EXPECT_FALSE(defaultAdapters().empty());

  MobileAds::setMediationConsent(false);
  MobileAds::setPauseAppOnBackground(true);
  MobileAds::setRequestConfiguration({.tagForChildDirectedTreatment = true});
  // Consent has three states. Comparing with an optional holding false tells a refusal apart from
  // never having been asked, which is nullopt.
  EXPECT_EQ(MobileAds::mediationConsent(), std::optional(false));
  EXPECT_TRUE(MobileAds::pauseAppOnBackground());
  EXPECT_TRUE(MobileAds::requestConfiguration().tagForChildDirectedTreatment);
}

// ---- full-screen ads ----

TEST_F(AdsSdk, InterstitialOpensThenClosesAfterItsDisplayTime) {
  ASSERT_TRUE(Simulation::configure({.latency = 0.5, .interstitialSeconds = 3.0}));
  auto ad = Interstitial::create("inter");
  record(*ad, "i");
  // An interstitial that is not ready reports nothing, whereas a rewarded ad in the same position
  // raises onFailedToShow.
  ad->show();  // not loaded: nothing
  EXPECT_FALSE(currentOverlay());
  ad->load(AdRequest{});
  runTo(0.5);
  ASSERT_TRUE(ad->isLoaded());

  ad->show();
  // Showing uses the ad up at once, before it closes; another load is needed before it can be
  // shown again.
  EXPECT_FALSE(ad->isLoaded());
  const std::optional<OverlayState> overlay = currentOverlay();
  ASSERT_TRUE(overlay);
  EXPECT_EQ(overlay->kind, AdKind::Interstitial);
  EXPECT_EQ(overlay->adUnitId, "inter");
  EXPECT_DOUBLE_EQ(overlay->shownAt, 0.5);
  EXPECT_DOUBLE_EQ(overlay->length, 3.0);
  ad->show();  // used up: a second show does nothing
  // Shown at 0.5 for 3.0 seconds, so the overlay must still be up one frame before 3.5 and be gone
  // at 3.5.
  runTo(3.5 - kFrame);
  EXPECT_EQ(events, (Events{"i loaded", "i opening"}));
  EXPECT_TRUE(currentOverlay());
  runTo(3.5);
  EXPECT_EQ(events, (Events{"i loaded", "i opening", "i closed"}));
  EXPECT_FALSE(currentOverlay());
}

TEST_F(AdsSdk, RewardComesOnlyWhenWatchedToTheEnd) {
  // One rewarded show. Times are on the queue's clock and the ad is shown at 1.0, so a full 10
  // second view ends at 11 and closeEarly(2) ends at 3.
  struct Case {
    std::string name;
    std::optional<ShowOutcome> script;
    bool loadFirst;
    double closeControlAt;  // < 0: never pressed
    Events expected;
    double endsAt;  // when the overlay is gone
  };
  const std::vector<Case> cases = {
      {"watched",
       ShowOutcome::watchToEnd(),
       true,
       -1,
       {"opening", "reward 10 coins", "closed"},
       11},
      {"unscripted", std::nullopt, true, -1, {"opening", "reward 10 coins", "closed"}, 11},
      {"closed early", ShowOutcome::closeEarly(2), true, -1, {"opening", "closed"}, 3},
      {"close control", std::nullopt, true, 4, {"opening", "closed"}, 4},
      {"closed at once", ShowOutcome::closeEarly(0), true, -1, {"opening", "closed"}, 1},
      {"show fails",
       ShowOutcome::failToShow({"Video broken", 0}),
       true,
       -1,
       {"failed to show: Video broken (code 0)"},
       1},
      {"not loaded", std::nullopt, false, -1, {"failed to show: Ad not ready (code 4)"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    resetAll();
    events.clear();
    ASSERT_TRUE(Simulation::configure({.latency = 1.0, .rewardedSeconds = 10.0}));
    Simulation::setShowScript([&](AdKind kind, std::string_view) {
      EXPECT_EQ(kind, AdKind::Rewarded);
      return c.script;
    });
    auto ad = RewardedAd::create("r");
    if (c.loadFirst) ad->load(AdRequest{});
    runTo(1.0);
    // Hooked only after the load has been delivered, so "loaded" stays out of the list and the
    // expected events start with the show.
    record(*ad, "r");
    ad->show();
    EXPECT_FALSE(ad->isLoaded());
    if (c.closeControlAt >= 0) {
      // The viewer presses the close control at 4, well before the reward would be due at 11.
      runTo(c.closeControlAt);
      closeOverlay();
      EXPECT_FALSE(currentOverlay());
    }
    runTo(c.endsAt - kFrame);
    // Skips the cases that end at 1. The clock already stands at 1.0 there, so the runTo() above
    // did nothing and there is no earlier frame to look at.
    if (c.closeControlAt < 0 && c.endsAt > 1.0 + kFrame) {
      EXPECT_TRUE(currentOverlay());
    }
    runTo(c.endsAt + kFrame);
    EXPECT_FALSE(currentOverlay());
    // Runs far past 11, so a reward or close event left over from an ad that was cut short would
    // still show up in the list.
    runTo(30.0);
    Events expected;
    for (const std::string& e : c.expected) expected.push_back("r " + e);
    EXPECT_EQ(events, expected);
  }
}

TEST_F(AdsSdk, OnlyOneFullScreenAdAtATime) {
  auto first = Interstitial::create("first");
  auto second = Interstitial::create("second");
  auto rewarded = RewardedAd::create("r");
  record(*rewarded, "r");
  first->load(AdRequest{});
  second->load(AdRequest{});
  rewarded->load(AdRequest{});
  runTo(1.0);
  events.clear();

  // The first call takes the screen. The two that follow are refused and leave their ads loaded,
  // so they can be shown later.
  first->show();
  second->show();
  rewarded->show();
  runTo(1.5);

  EXPECT_EQ(currentOverlay()->adUnitId, "first");
  EXPECT_TRUE(second->isLoaded());
  EXPECT_TRUE(rewarded->isLoaded());
  // Only the rewarded ad is recorded, and its "loaded" was cleared above, so the refusal is all
  // that remains.
  EXPECT_EQ(events, (Events{"r failed to show: Another ad is already showing (code 5)"}));
}

TEST_F(AdsSdk, ReleasedInterstitialFiresNothing) {
  auto pending = Interstitial::create("pending");
  auto showing = Interstitial::create("showing");
  record(*pending, "pending");
  record(*showing, "showing");
  showing->load(AdRequest{});
  runTo(1.0);
  events.clear();

  pending->load(AdRequest{});
  showing->show();
  // Released with one ad's load under way and the other just shown. The list stays empty to the
  // end, so even the "opening" of the shown ad is delivered later than show() and is dropped by
  // the release.
  pending->release();
  showing->release();
  EXPECT_FALSE(currentOverlay());
  runTo(20.0);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(pending->isLoaded());

  engine::LogCapture log;
  // The request count is compared before and after, because a load that is ignored must leave no
  // record either.
  const std::size_t before = Simulation::requests().size();
  pending->load(AdRequest{});
  EXPECT_TRUE(log.containsText("load of a released interstitial (pending) ignored"));
  EXPECT_EQ(Simulation::requests().size(), before);
}

// ---- banners ----

TEST_F(AdsSdk, BannerStaysVisibleOnceLoadedUntilHiddenOrReleased) {
  auto banner = BannerView::create("b", AdSize::Banner(), AdPosition::TopRight);
  record(*banner, "b");
  banner->load(AdRequest{});
  EXPECT_FALSE(banner->visible());
  // The banner appears as soon as its load is delivered, with no call to show(). That call only
  // undoes hide().
  runTo(1.0);
  EXPECT_TRUE(banner->visible());

  banner->hide();
  EXPECT_FALSE(banner->visible());
  EXPECT_TRUE(visibleBanners().empty());
  banner->show();
  EXPECT_TRUE(banner->visible());

  BannerView* raw = banner.get();
  banner.reset();  // the SDK keeps it, as across a scene change
  ASSERT_EQ(visibleBanners().size(), 1u);
  EXPECT_EQ(visibleBanners()[0].get(), raw);
  EXPECT_EQ(visibleBanners()[0]->size(), AdSize::Banner());
  EXPECT_EQ(visibleBanners()[0]->position(), AdPosition::TopRight);

  // A tap yields an opening and a closed event, both delivered within the half second that
  // follows.
  visibleBanners()[0]->tap();
  runTo(1.5);
  visibleBanners()[0]->release();
  EXPECT_TRUE(visibleBanners().empty());
  EXPECT_EQ(events, (Events{"b loaded", "b opening", "b closed"}));
}

TEST_F(AdsSdk, BannerThatFailsToLoadShowsNothing) {
  // A fill rate of 0 makes the load fail, but the simulation chooses which error, so only the
  // start of the text is compared below.
  ASSERT_TRUE(Simulation::configure({.fillRate = 0.0}));
  auto rectangle = BannerView::create("rect", AdSize::MediumRectangle(), 40, 60);
  record(*rectangle, "rect");
  rectangle->load(AdRequest{});
  // Asking for the banner before its load has failed must not make it visible afterwards.
  rectangle->show();
  runTo(1.0);

  EXPECT_EQ(events.size(), 1u);
  EXPECT_TRUE(events[0].starts_with("rect failed: ")) << events[0];
  EXPECT_FALSE(rectangle->visible());
  // A banner that is not visible ignores taps, so the event count stays at 1.
  rectangle->tap();
  runTo(2.0);
  EXPECT_EQ(events.size(), 1u);
  // Creating a banner from coordinates instead of a named place sets the position to Custom and
  // keeps x and y as given.
  EXPECT_EQ(rectangle->position(), AdPosition::Custom);
  EXPECT_EQ(rectangle->x(), 40);
  EXPECT_EQ(rectangle->y(), 60);
  EXPECT_EQ(rectangle->size(), (AdSize{300, 250}));
}

}  // namespace
