// The autopilot in the shop: it buys the next bus when the cash on screen covers its price, and
// selects an owned bus either way.
#include <gtest/gtest.h>

#include <ostream>

#include "game/menus/shop_fixture.h"
#include "game_state/settings_keys.h"
#include "support/with_autopilot.h"

using namespace testing_support;
namespace keys = game::keys;

namespace {

class ShopAutopilot : public WithAutopilot<ShopFixture> {};

struct Case {
  const char* name;
  int cash;
  // A value of 1 means nothing beyond the starting bus has been bought, so the setup loop from bus
  // 2 writes nothing.
  int ownedUpTo;  // buses 2..ownedUpTo already bought
  int selected;
  int cashAfter;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class ShopAutopilotBuys : public ShopAutopilot, public ::testing::WithParamInterface<Case> {};

TEST_P(ShopAutopilotBuys, SelectsAnOwnedBusBuyingTheNextOneWhenItCan) {
  const Case& c = GetParam();
  store.setInt(keys::UserCash, c.cash);
  store.setInt(keys::CurrentLevel, 3);
  for (int bus = 2; bus <= c.ownedUpTo; ++bus) store.setInt(keys::busStatusKey(bus), 1);
  openShop();
  // Level 3 was stored as the current level, so reaching its scene shows the autopilot went
  // through the shop and out again, within 1800 frames.
  ASSERT_TRUE(framesUntil([&] { return activeScene() == "Level3"; }, 60 * 30));
  EXPECT_EQ(store.getInt(keys::SelectedBus, 0), c.selected);
  EXPECT_EQ(store.getInt(keys::UserCash, 0), c.cashAfter);
  // Purchases stop at one: after JustEnoughForBus2, bus 2 must read 1 and buses 3 to 5 must read
  // 0. With all five owned the loop starts at 6 and checks nothing.
  for (int bus = c.ownedUpTo + 1; bus <= 5; ++bus)
    EXPECT_EQ(store.getInt(keys::busStatusKey(bus), 0), bus == c.selected ? 1 : 0) << bus;
}

// The second row spends its whole 3000 on bus 2; in the third, 7499 does not buy bus 3, so bus 2
// is selected and the cash stays.
INSTANTIATE_TEST_SUITE_P(Wallets, ShopAutopilotBuys,
                         ::testing::Values(Case{"Broke", 0, 1, 1, 0},
                                           Case{"JustEnoughForBus2", 3000, 1, 2, 0},
                                           Case{"OwnsTwoShortOfThree", 7499, 2, 2, 7499},
                                           Case{"OwnsAll", 100, 5, 5, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopAutopilot, LeavesOtherScenesAlone) {
  openScene("Mini", MiniLevel());
  const int cash = store.getInt(keys::UserCash, -1);
  frames(200);
  EXPECT_EQ(activeScene(), "Mini");
  EXPECT_EQ(store.getInt(keys::UserCash, -1), cash);
  EXPECT_FALSE(logs.containsText("autopilot: shop"));
}

}  // namespace
