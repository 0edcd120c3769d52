// The bus shop: its labels, browsing with the arrows, buying, the video gift, selecting and the
// way out to the level or the main menu.
#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>

#include "ads/ads_plugin_script.h"
#include "game/menus/shop_fixture.h"
#include "game_state/settings_keys.h"
#include "platform/ads_sdk/simulation.h"
#include "platform/engine/engine.h"
#include "platform/ui/widgets.h"

using namespace testing_support;
namespace keys = game::keys;

namespace {

// Plays the bus shop through its own buttons and checks both what it shows and what it stores. A
// test writes the settings first, because the labels are built when the shop opens, then browses
// with the arrows and presses its way through the dialogs. The store decides what is owned, what
// can be paid and which level comes next, so most results are read back from there. Leaving the
// shop takes several frames, and those tests wait for the active scene to change.
class BusShop : public ShopFixture {
 protected:
  // Goes right only, starting from the bus on show. Browsing stops at the last bus, so a number
  // above 5 would loop forever.
  void browseTo(int bus) {
    while (shop().currentBus < bus) press("RightArrow");
  }
  void expectLockedButtonsShown(bool shown) {
    EXPECT_EQ(up("BuyButton"), shown);
    EXPECT_EQ(up("Locked"), shown);
  }
};

TEST_F(BusShop, FirstStartShowsBusOneOwnedAndTheOthersLockedWithTheirPrices) {
  openShop();
  EXPECT_EQ(cashLabel(), " 0");
  EXPECT_TRUE(busOnShow(1));
  expectLockedButtonsShown(false);
  EXPECT_EQ(priceLabel(), "");
  EXPECT_FALSE(up("LeftArrow"));
  EXPECT_TRUE(up("RightArrow"));

  const char* prices[] = {"3000XP", "7500XP", "15000XP", "25000XP"};
  for (int bus = 2; bus <= 5; ++bus) {
    press("RightArrow");
    SCOPED_TRACE(bus);
    EXPECT_EQ(shop().currentBus, bus);
    EXPECT_TRUE(busOnShow(bus));
    expectLockedButtonsShown(true);
    // The list starts at bus 2, as bus 1 has no price; bus 2 therefore reads entry 0.
    EXPECT_EQ(priceLabel(), prices[bus - 2]);
    EXPECT_TRUE(up("LeftArrow"));
    EXPECT_EQ(up("RightArrow"), bus < 5);
  }
  // Browsing stops at the ends instead of wrapping, even when asked past them.
  shop().RightButtonClicked();
  // The handlers are called directly here because the arrow is hidden at the end and cannot be
  // pressed. The handler itself has to keep the limit.
  EXPECT_EQ(shop().currentBus, 5);
  for (int bus = 4; bus >= 1; --bus) press("LeftArrow");
  shop().LeftButtonClicked();
  EXPECT_EQ(shop().currentBus, 1);
  EXPECT_TRUE(busOnShow(1));
  EXPECT_EQ(priceLabel(), "");
  // Whether an arrow shows is settled by the frame, so it is checked only after one has run.
  frames(1);
  EXPECT_FALSE(up("LeftArrow"));
}

TEST_F(BusShop, TheCashLabelCarriesTheStoredCashWithALeadingBlank) {
  store.setInt(keys::UserCash, 4200);
  openShop();
  EXPECT_EQ(cashLabel(), " 4200");
}

struct BuyCase {
  const char* name;
  int cash;
  bool affordable;
};

void PrintTo(const BuyCase& c, std::ostream* os) {
  *os << c.name;
}

class BusShopBuying : public BusShop, public ::testing::WithParamInterface<BuyCase> {};

// The two cases differ by one unit of cash: 7500 pays for bus 3 and leaves 0, while 7499 leads to
// the notice.
TEST_P(BusShopBuying, ExactlyThePriceBuysOneBelowOpensTheNotice) {
  const BuyCase& c = GetParam();
  store.setInt(keys::UserCash, c.cash);
  openShop();
  browseTo(3);
  const int price = shop().priceOf(3);
  ASSERT_EQ(price, 7500);

  press("BuyButton");
  EXPECT_EQ(up("BuyDialog"), c.affordable);
  EXPECT_EQ(up("NotEnoughCashDialog"), !c.affordable);
  // Either window takes the buy button and the lock off the screen, although the bus is still not
  // owned at this point.
  expectLockedButtonsShown(false);
  EXPECT_FALSE(up("LeftArrow"));
  EXPECT_FALSE(up("RightArrow"));
  frames(3);  // the arrow rule keeps them hidden while the window is open
  EXPECT_FALSE(up("LeftArrow"));
  EXPECT_FALSE(up("RightArrow"));

  if (c.affordable) {
    press("BuyDialog/Panel/YesButton");
    // The purchase must store both halves, the ownership and the reduced cash.
    EXPECT_EQ(stored(keys::busStatusKey(3)), 1);
    EXPECT_EQ(stored(keys::UserCash), c.cash - price);
    EXPECT_EQ(cashLabel(), std::to_string(c.cash - price));  // no leading blank now
    EXPECT_EQ(priceLabel(), "") << "an owned bus shows no price";
    expectLockedButtonsShown(false);
    EXPECT_EQ(shop().currentBus, 3);
    EXPECT_EQ(activeScene(), "BusSelection");  // bought, not selected
    // -1 is what comes back for a status nobody has stored. It shows that the purchase touched no
    // other bus.
    for (int other : {2, 4, 5}) EXPECT_EQ(stored(keys::busStatusKey(other)), -1);
    // The yes button again, after the dialog closed, charges nothing.
    shop().YesButtonClickedBuyDialog();
    EXPECT_EQ(stored(keys::UserCash), c.cash - price);
  } else {
    press("NotEnoughCashDialog/Panel/OkButton");
    EXPECT_FALSE(up("NotEnoughCashDialog"));
    // Closing the notice has to bring back everything the window had hidden, as the player is
    // still in front of the same locked bus.
    expectLockedButtonsShown(true);
    EXPECT_TRUE(up("LeftArrow"));
    EXPECT_TRUE(up("RightArrow"));
    EXPECT_EQ(stored(keys::busStatusKey(3)), -1);
    EXPECT_EQ(stored(keys::UserCash), c.cash);
    EXPECT_EQ(cashLabel(), " " + std::to_string(c.cash));
  }
}

INSTANTIATE_TEST_SUITE_P(Cash, BusShopBuying,
                         ::testing::Values(BuyCase{"ExactlyThePrice", 7500, true},
                                           BuyCase{"OneBelow", 7499, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BusShop, NoClosesTheBuyDialogAndStoresNothing) {
  // Four times the price of bus 5, so the purchase fails for no other reason than the answer no.
  store.setInt(keys::UserCash, 100000);
  openShop();
  browseTo(5);
  press("SelectButton");  // on a locked bus: the buying steps
  EXPECT_TRUE(up("BuyDialog"));
  EXPECT_NE(activeScene(), "Level1");
  press("BuyDialog/Panel/NoButton");
  EXPECT_FALSE(up("BuyDialog"));
  expectLockedButtonsShown(true);
  EXPECT_FALSE(up("RightArrow"));  // shown by the no button, hidden again at the end
  EXPECT_TRUE(up("LeftArrow"));
  EXPECT_EQ(stored(keys::busStatusKey(5)), -1);
  EXPECT_EQ(stored(keys::UserCash), 100000);
}

TEST_F(BusShop, ARewardPaysOneHundredOnlyWhileTheShopIsEnabled) {
  store.setInt(keys::UserCash, 50);
  openShop();
  fireReward();
  EXPECT_EQ(stored(keys::UserCash), 150);
  // After a reward the label has no leading blank, unlike the one built when the shop opens.
  EXPECT_EQ(cashLabel(), "150");
  fireReward();
  EXPECT_EQ(stored(keys::UserCash), 250);

  shop().setEnabled(false);
  fireReward();
  EXPECT_EQ(stored(keys::UserCash), 250);
  // Enabling the shop again must connect it to the reward exactly once. Connected twice, the next
  // reward would give 450 instead of 350.
  shop().setEnabled(true);
  fireReward();
  EXPECT_EQ(stored(keys::UserCash), 350);

  press("SelectButton");
  // The shop is gone with its scene here, so a reward that arrives now must no longer reach it.
  ASSERT_TRUE(framesUntil([&] { return activeScene() == "Level1"; }));
  fireReward();  // a video watched in a level pays nothing here
  EXPECT_EQ(stored(keys::UserCash), 350);
}

TEST_F(BusShop, AWatchedVideoPaysOneHundredAndTheOfferCanBeDeclined) {
  ads_sdk::SimulationConfig quick;
  quick.rewardedSeconds = 1.0;
  // Set before the shop opens, so that the video runs with the short length.
  ASSERT_TRUE(ads_sdk::Simulation::configure(quick));
  openShop();
  press("VideoButton");
  EXPECT_TRUE(up("WatchVideoDialog"));
  press("WatchVideoDialog/Panel/CloseButton");
  EXPECT_FALSE(up("WatchVideoDialog"));
  // Still nothing stored: opening and closing the offer must not even write a zero.
  EXPECT_EQ(stored(keys::UserCash), -1);

  auto* ads = game::AdsPluginScript::Instance();
  ASSERT_TRUE(framesUntil([&] { return ads->IsRewardedAwailable(); }));
  press("VideoButton");
  press("WatchVideoDialog/Panel/WatchButton");
  EXPECT_FALSE(up("WatchVideoDialog"));
  ASSERT_TRUE(framesUntil([&] { return stored(keys::UserCash) != -1; }, 60 * 10));
  // Another second of frames, to catch a reward that is paid twice. The result is 100 and not 99,
  // so the -1 of an unwritten key is not added in.
  frames(60);
  EXPECT_EQ(stored(keys::UserCash), 100);
  EXPECT_EQ(cashLabel(), "100");
}

struct SelectCase {
  const char* name;
  int currentLevel;  // -1: never stored
  int bus;
  const char* scene;
};

void PrintTo(const SelectCase& c, std::ostream* os) {
  *os << c.name;
}

class BusShopSelect : public BusShop, public ::testing::WithParamInterface<SelectCase> {};

TEST_P(BusShopSelect, SelectStoresTheBusAndLoadsTheLevelBehindTheProgressSlider) {
  const SelectCase& c = GetParam();
  if (c.currentLevel >= 0) store.setInt(keys::CurrentLevel, c.currentLevel);
  store.setInt(keys::busStatusKey(3), 1);
  // A different bus from the one the shop opens on, which shows that the earlier choice does not
  // decide where browsing starts.
  store.setInt(keys::SelectedBus, 5);
  openShop();
  EXPECT_EQ(shop().currentBus, 1);  // whatever was selected last time
  browseTo(c.bus);
  press("SelectButton");
  EXPECT_EQ(stored(keys::SelectedBus), c.bus);
  EXPECT_TRUE(up("LoadingPanel"));
  auto* slider = at("LoadingPanel/ProgressSlider").getComponent<ui::Slider>();
  float highest = slider->value();
  ASSERT_TRUE(framesUntil([&] {
    // This test comes first because the slider belongs to the shop's scene and is to be read only
    // while that scene is active. Returning true ends the wait.
    if (activeScene() != "BusSelection") return true;
    // The bar may stand still between frames but must not go back.
    EXPECT_GE(slider->value(), highest);
    highest = slider->value();
    return false;
  }));
  EXPECT_EQ(activeScene(), c.scene);
}

// 16 is the value stored after winning level 15. No such level exists, so the shop opens Level1,
// the same as when nothing is stored.
INSTANTIATE_TEST_SUITE_P(Levels, BusShopSelect,
                         ::testing::Values(SelectCase{"Level7OwnedBus3", 7, 3, "Level7"},
                                           SelectCase{"BusOneAlwaysOwned", 12, 1, "Level12"},
                                           SelectCase{"NoLevelStoredOpensLevel1", -1, 1, "Level1"},
                                           SelectCase{"PastTheLastLevelOpensLevel1", 16, 3,
                                                      "Level1"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BusShop, ABusOwnedWhileOnShowLosesItsPrice) {
  openShop();
  browseTo(4);
  ASSERT_EQ(priceLabel(), "15000XP");
  store.setInt(keys::busStatusKey(4), 1);  // owned some other way than the buy dialog
  // The price follows the stored status on the next frame, without browsing away and back.
  frames(1);
  EXPECT_EQ(priceLabel(), "");
  press("SelectButton");
  EXPECT_EQ(stored(keys::SelectedBus), 4);
}

TEST_F(BusShop, ALevelThatFailsToLoadLeavesTheShopUsable) {
  store.setInt(keys::CurrentLevel, 9);
  openShop();
  // Removed after the shop has opened and before the selection, so that only the load of the level
  // fails. The shop then has to take its loading panel down again and still let the player out by
  // the back button.
  std::filesystem::remove(dir / "scenes" / "Level9.json");
  press("SelectButton");
  frames(5);
  EXPECT_EQ(activeScene(), "BusSelection");
  EXPECT_FALSE(up("LoadingPanel"));
  EXPECT_TRUE(logs.containsText("Level9"));
  press("BackButton");
  ASSERT_TRUE(framesUntil([&] { return activeScene() != "BusSelection"; }));
  EXPECT_EQ(activeScene(), "MainMenu");
}

TEST_F(BusShop, BackAsksForAnInterstitialAndLoadsTheMainMenu) {
  openShop();
  // Both counts are taken before the press, so only what the back button causes is measured.
  const int asks = interstitialAsks();
  const auto requests = logs.lines().size();
  press("BackButton");
  EXPECT_TRUE(up("LoadingPanel"));
  // The splash never ran, so none is loaded: the service says so and the load goes on.
  EXPECT_EQ(interstitialAsks(), asks + 1);
  EXPECT_GT(logs.lines().size(), requests);
  ASSERT_TRUE(framesUntil([&] { return activeScene() != "BusSelection"; }));
  EXPECT_EQ(activeScene(), "MainMenu");
}

TEST_F(BusShop, OwnedBusesStayOwnedAcrossRestartsAndTheShopReopensOnBusOne) {
  // Exactly the price of bus 2, so the cash after the restart must read 0.
  store.setInt(keys::UserCash, 3000);
  openShop();
  browseTo(2);
  press("BuyButton");
  press("BuyDialog/Panel/YesButton");
  // The order matters: the UI runtime goes before its engine, the restart makes the new engine,
  // and a new runtime is installed on that one before the shop opens.
  uiRuntime.reset();  // it belongs to the engine about to go
  restartProcess();
  uiRuntime = ui::installUi(nullptr, *engine);
  openShop();
  EXPECT_EQ(shop().currentBus, 1);
  // The leading blank is back, because this label was built by opening the shop and not by a
  // purchase.
  EXPECT_EQ(cashLabel(), " 0");
  browseTo(2);
  EXPECT_FALSE(up("BuyButton"));
  EXPECT_FALSE(up("Locked"));
  EXPECT_EQ(priceLabel(), "");
}

}  // namespace
