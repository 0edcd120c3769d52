// The main menu: the rate counter across starts, the exit dialog, the links, play with its
// progress slider, the title cycle, and the autopilot's way through.
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <fstream>

#include "ads/ads_plugin_script.h"
#include "ads/medaition_setting.h"
#include "autopilot/autopilot.h"
#include "game_state/settings_keys.h"
#include "menus/main_menu_animation_script.h"
#include "menus/main_menu_script_new.h"
#include "platform/ads_sdk/mobile_ads.h"
#include "platform/ads_sdk/simulation.h"
#include "platform/consent/consent_dialog.h"
#include "platform/ui/overlay_layout.h"
#include "platform/ui/pointers.h"
#include "platform/ui/widgets.h"
#include "support/menu_fixture.h"

using namespace testing_support;
namespace keys = game::keys;

namespace {

class MainMenu : public MenuFixture {
 protected:
  bool rateShown() { return shown("/Canvas/RateUsDialog"); }
  // A result of -1 means the counter was never written, which differs from every count a start
  // leaves behind.
  int counter() { return store.getInt(keys::ShowRateDialog, -1); }
};

// Each openMenu on the same store stands for one start of the game. A start leaves its own number
// plus one in the counter, so the dialog comes when the value found is 3 or 6.
TEST_F(MainMenu, RateDialogComesOnEveryThirdStartCountedFromInstallation) {
  const bool expected[] = {false, false, true, false, false, true, false};
  for (int start = 1; start <= 7; ++start) {
    openMenu("MainMenu");
    EXPECT_EQ(rateShown(), expected[start - 1]) << "start " << start;
    EXPECT_EQ(counter(), start + 1) << "start " << start;
  }
  EXPECT_FALSE(shown("/Canvas/ExitDialog"));
}

// One answer to the rate dialog and what must follow from it, both at once and over the next three
// starts.
struct AnswerCase {
  const char* name;
  const char* button;
  bool rated;       // "AlreadyRated" stored afterwards
  bool askedAgain;  // shown again three starts later
  bool opensTheStore;
};

void PrintTo(const AnswerCase& c, std::ostream* os) {
  *os << c.name;
}

class MainMenuRateAnswer : public MainMenu, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(MainMenuRateAnswer, LikeEndsTheCycleForGoodLaterOnlyCloses) {
  const AnswerCase& c = GetParam();
  // This is the value the third start finds, so the dialog is up on the first open.
  store.setInt(keys::ShowRateDialog, 3);
  openMenu("MainMenu");
  ASSERT_TRUE(rateShown());
  const int before = clicks();
  EXPECT_TRUE(tap(std::string("/Canvas/RateUsDialog/Panel/") + c.button));
  EXPECT_FALSE(rateShown());
  EXPECT_EQ(clicks(), before + 1);
  // Only the presence of the key is compared, not the value stored under it.
  EXPECT_EQ(store.hasKey(keys::AlreadyRated), c.rated);
  // Comparing the whole list also catches a page opened twice or a second address.
  if (c.opensTheStore)
    EXPECT_EQ(opened, std::vector<std::string>{game::DeployedMainMenuLinks().store});
  else
    EXPECT_TRUE(opened.empty());

  // The sixth start is the next one due for the dialog. The first open moved the counter from 3 to
  // 4, and these three bring it to 7.
  for (int start = 4; start <= 6; ++start) openMenu("MainMenu");
  EXPECT_EQ(rateShown(), c.askedAgain);
  EXPECT_EQ(counter(), 7) << "every start counts, rated or not";
}

INSTANTIATE_TEST_SUITE_P(Answers, MainMenuRateAnswer,
                         ::testing::Values(AnswerCase{"Like", "LikeButton", true, false, true},
                                           AnswerCase{"Later", "LaterButton", false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainMenu, BackKeyOpensTheExitDialogWhichOnlyItsNoButtonCloses) {
  openMenu("MainMenu");
  const int before = clicks();
  backKey();
  EXPECT_TRUE(shown("/Canvas/ExitDialog"));
  backKey();
  EXPECT_TRUE(shown("/Canvas/ExitDialog")) << "the back key never closes it";
  // Both presses click, including the second one, which changes nothing on the screen.
  EXPECT_EQ(clicks(), before + 2);
  EXPECT_FALSE(engine->quitRequested());
  EXPECT_TRUE(tap("/Canvas/ExitDialog/Panel/NoButton"));
  EXPECT_FALSE(shown("/Canvas/ExitDialog"));
  frames(3);
  EXPECT_FALSE(shown("/Canvas/ExitDialog")) << "a held-over key edge does not reopen it";
}

TEST_F(MainMenu, YesQuitsWithEverySettingOnDisk) {
  const auto data = dir / "data";
  // The directory is opened before the menu, so the counter written by this start belongs to the
  // data that must reach the disk.
  ASSERT_TRUE(store.open(data));
  openMenu("MainMenu");
  EXPECT_TRUE(tap("/Canvas/QuitButton"));
  ASSERT_TRUE(shown("/Canvas/ExitDialog"));
  EXPECT_TRUE(tap("/Canvas/ExitDialog/Panel/YesButton"));
  EXPECT_TRUE(engine->quitRequested());
  EXPECT_EQ(engine->exitCode(), 0);
  EXPECT_FALSE(store.dirty());
  // A second store reads the directory afresh, so a value held only in the first store's memory
  // would be missed here. The expected 2 is what the first start leaves in the counter.
  engine::SettingsStore reread(data);
  EXPECT_EQ(reread.getInt(keys::ShowRateDialog, -1), 2);
}

TEST_F(MainMenu, QuitShowsAReadyInterstitialThenTheExitDialog) {
  openMenuWithAds("MainMenu");
  loadInterstitial();
  EXPECT_TRUE(tap("/Canvas/QuitButton"));
  // The dialog is already there right after the tap; it does not wait for the ad to be closed.
  EXPECT_TRUE(shown("/Canvas/ExitDialog"));
  frames(2);
  EXPECT_TRUE(interstitialUp());
  EXPECT_FALSE(engine->quitRequested());
}

struct LinkCase {
  const char* button;
  // A pointer to member, so each case names the field to read and the address itself comes from
  // the deployed links inside the test.
  std::string game::MainMenuLinks::*link;
};

void PrintTo(const LinkCase& c, std::ostream* os) {
  *os << c.button;
}

class MainMenuLink : public MainMenu, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(MainMenuLink, OpensItsConfiguredHttpsAddressWithAClick) {
  openMenu("MainMenu");
  const std::string& address = game::DeployedMainMenuLinks().*GetParam().link;
  // With a start position of 0, rfind can match only at the very beginning, which makes this a
  // prefix test.
  ASSERT_EQ(address.rfind("https://", 0), 0u) << "the deployed links are all set";
  const int before = clicks();
  EXPECT_TRUE(tap(std::string("/Canvas/") + GetParam().button));
  EXPECT_EQ(opened, std::vector<std::string>{address});
  EXPECT_EQ(clicks(), before + 1);
}

// The store link is not listed here because the Like case of the rate dialog covers it.
INSTANTIATE_TEST_SUITE_P(Buttons, MainMenuLink,
                         ::testing::Values(LinkCase{"MoreGamesButton",
                                                    &game::MainMenuLinks::developer},
                                           LinkCase{"SocialButton", &game::MainMenuLinks::social}),
                         [](const auto& info) { return std::string(info.param.button); });

class MainMenuLinksFile : public MainMenu {
 protected:
  game::MainMenuLinks read(const std::string& json) {
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the next line reads it.
    std::ofstream(dir / "links.json") << json;
    return game::ReadMainMenuLinks(dir / "links.json");
  }
};

TEST_F(MainMenuLinksFile, StorePagesAreBuiltFromTheHostAndEncodedIds) {
  // The host ends in a slash, yet the built addresses must not double it. In the developer id the
  // space becomes %20 and the ampersand %26, as a bare ampersand would start a new query
  // parameter.
  auto links = read(R"({ "storeHost": "https://store.test/", "packageId": "com.a.b",
                         "developerId": "Bus & Co", "socialPage": "https://social.test/bus" })");
  EXPECT_EQ(links.store, "https://store.test/store/apps/details?id=com.a.b");
  EXPECT_EQ(links.developer, "https://store.test/store/apps/developer?id=Bus%20%26%20Co&hl=en");
  EXPECT_EQ(links.social, "https://social.test/bus");
}

TEST_F(MainMenuLinksFile, BadAddressesAndMissingFilesLeaveLinksClosedWithALine) {
  // The literal needs its own delimiter: the text contains a closing parenthesis followed by a
  // quote, which would end a plain raw string early.
  auto links = read(R"json({ "storeHost": "http://store.test", "packageId": "com.a.b",
                             "developerId": "Bus", "socialPage": "javascript:alert(1)" })json");
  // Both store pages are built from the host, so one bad host closes both. The social page is
  // judged by its own address.
  EXPECT_TRUE(links.store.empty());
  EXPECT_TRUE(links.developer.empty());
  EXPECT_TRUE(links.social.empty());
  EXPECT_TRUE(logs.containsText("\"storeHost\" is not an https:// address"));
  EXPECT_TRUE(logs.containsText("\"socialPage\" is not an https:// address"));

  // Drops the lines of the first read, so the check below sees only what the absent file causes.
  logs.clear();
  links = game::ReadMainMenuLinks(dir / "absent.json");
  EXPECT_TRUE(links.store.empty() && links.developer.empty() && links.social.empty());
  EXPECT_TRUE(logs.containsText("Main menu links: "));
}

TEST_F(MainMenu, PlayShowsTheLoadingPanelAndTheSliderClimbsUntilTheLevelSelection) {
  openMenuWithAds("MainMenu");
  loadInterstitial();
  EXPECT_TRUE(tap("/Canvas/PlayButton"));
  EXPECT_TRUE(shown("/Canvas/LoadingPanel"));
  // The slider goes away with the menu scene while the loop still holds it. The reference then
  // tests false, which is how the loop ends.
  engine::Ref<ui::Slider> slider(
      at("/Canvas/LoadingPanel/ProgressSlider").getComponent<ui::Slider>());
  std::vector<float> seen;
  // The cap of 200 samples ends the loop if the scene is never left, and the scene check below
  // then fails.
  while (slider && seen.size() < 200) {
    seen.push_back(slider->value());
    frames(1);
  }
  EXPECT_EQ(activeScene(), "LevelSelection");
  EXPECT_GE(seen.size(), 3u) << "progress shows over several frames";
  // Equal neighbours count as sorted, so a slider that never moved would pass here; the next check
  // demands a real rise.
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_GT(seen.back(), seen.front());
  EXPECT_LE(seen.back(), 100.f);
  EXPECT_TRUE(interstitialUp()) << "play shows the interstitial first";
}

TEST_F(MainMenu, StartSetsTheTimeScaleBackToOne) {
  engine->setTimeScale(0.f);
  openMenu("MainMenu");
  EXPECT_FLOAT_EQ(engine->clock().timeScale, 1.f);
}

TEST_F(MainMenu, TitlePicturesTakeSixSecondsEachAndWrapAround) {
  openMenu("MainMenu");
  const char* pictures[] = {"/Canvas/Titles/Title1", "/Canvas/Titles/Title2",
                            "/Canvas/Titles/Title3", "/Canvas/Titles/Title4"};
  // Gives 1 to 4 when exactly one title is shown, otherwise zero or a negative count. Two titles
  // at once give -2, which matches no expected value.
  auto showing = [&] {
    int which = 0, count = 0;
    for (int i = 0; i < 4; ++i)
      if (shown(pictures[i])) which = i + 1, ++count;
    return count == 1 ? which : -count;
  };
  EXPECT_EQ(showing(), 1);
  for (int expected : {2, 3, 4, 1, 2}) {
    // Six seconds at 60 frames each. The last two steps, 1 and 2, show that the cycle starts over
    // after the fourth title.
    frames(360);
    EXPECT_EQ(showing(), expected);
  }
}

TEST_F(MainMenu, AdsServiceIsAskedForTheTopRightBannerAndThePrivacyDialog) {
  openMenuWithAds("MainMenu");
  // The text is matched as it is spelled, so rewording the logged line breaks this test.
  EXPECT_TRUE(logs.contains("**************Baner Loaded*************"));
  EXPECT_TRUE(tap("/Canvas/PrivacyButton"));
  frames(1);
  EXPECT_TRUE(consent::consentDialogVisible());
}

TEST_F(MainMenu, ModesAndPlayInOneFrameLeaveOnce) {
  openMenuWithAds("MainMenu");
  const auto before = engine->scenes().activations();
  EXPECT_TRUE(tap("/Canvas/ModesButton"));
  // The press lands on the button, but the modes button has already claimed the way out, so play
  // must neither raise its panel nor load.
  EXPECT_TRUE(tap("/Canvas/PlayButton"));
  EXPECT_FALSE(shown("/Canvas/LoadingPanel")) << "play did nothing";
  frames(30);
  EXPECT_EQ(activeScene(), "ModeSelection");
  EXPECT_EQ(engine->scenes().activations(), before + 1);
}

TEST_F(MainMenu, AFailedLoadTakesThePanelDownAndPlayWorksAgain) {
  writeScene("LevelSelection", "[ 1, 2");
  openMenu("MainMenu");
  ASSERT_TRUE(tap("/Canvas/PlayButton"));
  EXPECT_TRUE(shown("/Canvas/LoadingPanel"));
  frames(10);
  EXPECT_EQ(activeScene(), "MainMenu");
  EXPECT_FALSE(shown("/Canvas/LoadingPanel"));
  EXPECT_EQ(logLinesWith("Scene load failed"), 1);
  EXPECT_TRUE(tap("/Canvas/PlayButton")) << "play is live again";
  // Only the panel is checked this time: the scene file is still broken, so the second load could
  // not succeed either.
  EXPECT_TRUE(shown("/Canvas/LoadingPanel"));
}

TEST_F(MainMenu, InterstitialsAreSpacedOutByTheDeployedInterval) {
  // The waits below are worked out for 60 seconds, so a changed deployed value should stop the
  // test here and not confuse it later.
  ASSERT_DOUBLE_EQ(game::MedaitionSetting::InterstitialMinInterval(), 60.0);
  openMenuWithAds("MainMenu");
  loadInterstitial();
  // One round: press quit, note whether an ad came, close it if so, dismiss the dialog and load
  // the next ad. Loading at the end matters, because a round without an ad must then be due to the
  // interval and not to an empty slot.
  auto quitThenNo = [&] {
    EXPECT_TRUE(tap("/Canvas/QuitButton"));
    frames(2);
    const bool shownAd = interstitialUp();
    if (shownAd) {
      frames(60 * 4);  // past the close control's delay
      EXPECT_TRUE(ui::tapOverlay(ui::OverlayPart::CloseAd));
      frames(2);
    }
    EXPECT_TRUE(tap("/Canvas/ExitDialog/Panel/NoButton"));
    loadInterstitial();
    return shownAd;
  };
  const double first = engine->clock().unscaledTime;
  EXPECT_TRUE(quitThenNo());
  EXPECT_FALSE(quitThenNo()) << "seconds after the last one";
  EXPECT_TRUE(logs.containsText("Interstitial skipped"));
  // The limit of 60 * 70 frames is about seventy seconds, ten more than the interval needs.
  ASSERT_TRUE(framesUntil([&] { return engine->clock().unscaledTime - first >= 60.0; }, 60 * 70));
  EXPECT_TRUE(quitThenNo()) << "a minute on";
}

TEST_F(MainMenuLinksFile, AnIntervalThatIsNotSecondsMeansNoLimitWithALine) {
  // A missing key means no limit and is not worth a log line, while a value that is present but
  // unusable also means no limit and is logged. "60s" is refused as a whole, not read as 60.
  struct Case {
    const char* json;
    double seconds;
    bool logged;
  } cases[] = {
      {R"({ "bannerId": "b" })", 0.0, false},
      {R"({ "interstitialMinIntervalSeconds": "45.5" })", 45.5, false},
      {R"({ "interstitialMinIntervalSeconds": "soon" })", 0.0, true},
      {R"({ "interstitialMinIntervalSeconds": "-5" })", 0.0, true},
      {R"({ "interstitialMinIntervalSeconds": "60s" })", 0.0, true},
  };
  for (const Case& c : cases) {
    // Without this the line logged for "soon" would also satisfy the checks for "-5" and "60s".
    logs.clear();
    std::ofstream(dir / "mediation.json") << c.json;
    EXPECT_DOUBLE_EQ(game::ReadInterstitialMinInterval(dir / "mediation.json"), c.seconds)
        << c.json;
    EXPECT_EQ(logs.containsText("is not a number of seconds"), c.logged) << c.json;
  }
}

TEST_F(MainMenu, ANoToPersonalisedAdsOutlivesARestart) {
  openMenuWithAds("MainMenu");
  const int before = clicks();
  ASSERT_TRUE(tap("/Canvas/PrivacyButton"));
  frames(1);
  EXPECT_EQ(clicks(), before + 1);
  ASSERT_TRUE(ui::tapOverlay(ui::OverlayPart::ConsentToggle));
  // The toggle alone is not the end of it: the dialog is accepted as well before the stored answer
  // is checked.
  ASSERT_TRUE(ui::tapOverlay(ui::OverlayPart::ConsentAccept));
  frames(2);
  ASSERT_FALSE(game::AdsPluginScript::userConsent);

  restartProcess();
  launch();
  const auto requests = ads_sdk::Simulation::requests();
  ASSERT_FALSE(requests.empty()) << "the gate passed and the first rewarded ad went out";
  // The very first request after the restart must carry the flag, so the saved answer has to be
  // applied before ads are asked for.
  EXPECT_EQ(requests.front().extras,
            (std::vector<std::pair<std::string, std::string>>{{"npa", "1"}}));
  EXPECT_FALSE(game::AdsPluginScript::userConsent);
  EXPECT_EQ(ads_sdk::MobileAds::mediationConsent(), std::optional(false));
}

TEST_F(MainMenu, AutopilotSaysLaterToTheRateDialogThenPlaysAndPicksTheNewestLevel) {
  autopilot::Autopilot bot;
  // The engine is given the address of a local object, so the bot must be taken out again before
  // this test returns.
  engine->addSubsystem(&bot);
  store.setInt(keys::ShowRateDialog, 3);
  store.setInt(keys::totalLevels, 4);
  openMenuWithAds("MainMenu");
  ASSERT_TRUE(rateShown());
  // The result is kept and asserted later because a failing ASSERT returns at once and would skip
  // the removal below.
  const bool reached = framesUntil([&] { return activeScene() == "BusSelection"; }, 60 * 30);
  engine->removeSubsystem(&bot);
  ASSERT_TRUE(reached);
  EXPECT_FALSE(store.hasKey(keys::AlreadyRated)) << "it never rates";
  EXPECT_FALSE(engine->quitRequested());
  EXPECT_TRUE(opened.empty());
  // A total of 4 makes level 4 the newest open one, and that is the one the bot must have picked.
  EXPECT_EQ(store.getInt(keys::CurrentLevel, -1), 4);
}

}  // namespace
