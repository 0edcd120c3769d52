/*
 * Runs a shop screen that shows one of five buses at a time, keeps cash and ownership in the
 * settings store, and leaves for a level or the main menu. The arrow handlers move currentBus and
 * then refresh lock, buy button and price through BusStatus, while onFrame decides which arrows
 * are visible. Buying goes from BuyButtonClicked through a dialog to YesButtonClickedBuyDialog,
 * which checks ownership and price again before it writes. Both exits end in leaveFor, whose
 * leaving_ flag blocks browsing, selecting and going back unless the load fails.
 */
#include "menus/bus_selection_script_new.h"

#include <limits>
#include <string>

#include "ads/ads_plugin_script.h"
#include "game_state/scene_lookups.h"
#include "game_state/scene_names.h"
#include "game_state/settings_keys.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/settings_store.h"
#include "platform/engine/time.h"
#include "platform/engine/type_registry.h"

namespace game {
namespace {

constexpr int kBusCount = 5;
constexpr int kRewardCash = 100;

// Reads the store on each call, so a purchase and a reward both start from the latest balance; a
// missing key counts as 0.
int Cash() {
  return engine::settings().getInt(keys::UserCash, 0);
}

// An empty reference counts as not shown, so a scene without a dialog neither hides the arrows nor
// lets a sale through.
bool Shown(const engine::Ref<engine::SceneObject>& o) {
  engine::SceneObject* p = o.get();
  return p && p->shownSelf();
}

void SetText(const engine::Ref<ui::Text>& t, std::string text) {
  if (ui::Text* p = t.get()) p->text = std::move(text);
}

// A level scene that fails to load leaves the shop usable instead of behind a stuck panel.
engine::Routine LoadBehindPanel(std::string scene, engine::Ref<engine::SceneObject> panel,
                                engine::Ref<ui::Slider> progress, bool* leaving) {
  // The scene name and references are coroutine parameters by value because the body runs on after
  // leaveFor has returned.
  auto load = engine::Engine::current().scenes().loadInBackground(scene);
  load->setAllowActivation(true);
  while (!load->isDone()) {
    if (ui::Slider* s = progress.get()) s->setValue(load->progress() * 100.f);
    co_await engine::nextFrame();
  }
  if (load->failed()) {
    SetShown(panel, false);
    *leaving = false;
  }
}

}  // namespace

void BusSelectionScriptNew::onCreated() {
  SetText(cashText, " " + std::to_string(Cash()));
}

void BusSelectionScriptNew::onEnabled() {
  AdsPluginScript* ads = AdsPluginScript::Instance();
  if (!ads) return;
  rewardSource_ = ads;
  // Service and listener id are kept together, so onDisabled unsubscribes from the same service
  // that was used here. The callback goes through a Ref that is tested when the reward arrives,
  // instead of a bare this.
  rewardListener_ =
      ads->onRewardedAdComplete.addListener([self = engine::Ref<BusSelectionScriptNew>(this)] {
        if (BusSelectionScriptNew* s = self.get()) s->GiveReward();
      });
}

void BusSelectionScriptNew::onDisabled() {
  if (AdsPluginScript* ads = rewardSource_.get())
    ads->onRewardedAdComplete.removeListener(rewardListener_);
  // With both cleared, a second disable without an enable in between does nothing.
  rewardSource_ = nullptr;
  rewardListener_ = 0;
}

void BusSelectionScriptNew::onStart() {
  currentBus = 1;
  engine::Time::setTimeScale(1.f);
  HideAllBuses();
  SetShown(Bus5, true);
  // Buses 2 to 5 use indexes 0 to 3. With three prices, bus 5 has none and BuyButtonClicked turns
  // it away.
  if (busPrices.size() < kBusCount - 1)
    engine::log("BusSelectionScriptNew: busPrices holds " + std::to_string(busPrices.size()) +
                " prices, 4 needed; buses without a price cannot be bought");
}

void BusSelectionScriptNew::onFrame() {
  // Runs each frame and so has the last word over the dialog handlers: if one of them shows both
  // arrows on bus 1, the left one is hidden again here.
  const bool dialogOpen = Shown(BuyDialog) || Shown(NotEnoughCashDialog);
  SetShown(leftButton, !dialogOpen && currentBus > 1);
  SetShown(rightButton, !dialogOpen && currentBus < kBusCount);
}

void BusSelectionScriptNew::LeftButtonClicked() {
  // The range is tested here as well because onFrame updates the arrow only once per frame: a
  // second press in the same frame on bus 2 finds currentBus already 1.
  if (leaving_ || currentBus <= 1) return;
  PlayClickSound();
  HideAllBuses();
  SetShown(displayOf(currentBus - 1), true);
  --currentBus;
  BusStatus(currentBus);
}

void BusSelectionScriptNew::RightButtonClicked() {
  if (leaving_ || currentBus >= kBusCount) return;
  PlayClickSound();
  HideAllBuses();
  SetShown(displayOf(currentBus + 1), true);
  ++currentBus;
  BusStatus(currentBus);
}

void BusSelectionScriptNew::BuyButtonClicked() {
  if (owned(currentBus)) return;  // nothing to sell twice
  const int price = priceOf(currentBus);
  // A missing price is -1, which a balance of 0 would already cover, so it must be refused before
  // the cash comparison.
  if (price < 0) {
    engine::log("BusSelectionScriptNew: no price for bus " + std::to_string(currentBus));
    return;
  }
  PlayClickSound();
  // Exactly the price is enough: with a price of 500, 500 cash opens the buy dialog and 499 the
  // notice.
  if (Cash() < price)
    SetShown(NotEnoughCashDialog, true);
  else
    SetShown(BuyDialog, true);
  HideLockedButtons();
}

void BusSelectionScriptNew::YesButtonClickedBuyDialog() {
  // Only an open dialog sells: a second press after it closed must not charge again.
  if (!Shown(BuyDialog) || owned(currentBus)) return;
  const int price = priceOf(currentBus);
  if (price < 0) return;
  PlayClickSound();
  SetShown(BuyDialog, false);
  SetShown(leftButton, true);
  SetShown(rightButton, true);
  engine::settings().setInt(keys::busStatusKey(currentBus), 1);
  // The balance is read again now, so a reward paid while the dialog was open counts. With 700
  // cash and a price of 500, 200 is stored and shown.
  const int cash = Cash() - price;
  engine::settings().setInt(keys::UserCash, cash);
  setCash(cash);
}

void BusSelectionScriptNew::NoButtonClickedBuyDialog() {
  PlayClickSound();
  SetShown(BuyDialog, false);
  // The dialog opens only for a bus not yet owned, so after a refusal its lock and buy button
  // belong on screen again.
  ShowLockedButtons();
}

void BusSelectionScriptNew::OkButtonNotEnoughCash() {
  PlayClickSound();
  SetShown(NotEnoughCashDialog, false);
  ShowLockedButtons();
}

void BusSelectionScriptNew::VideoButtonClicked() {
  PlayClickSound();
  SetShown(WatchVideoDialog, true);
}

void BusSelectionScriptNew::showAd() {
  PlayClickSound();
  SetShown(WatchVideoDialog, false);
  // No cash is paid here; GiveReward does that once the service reports a completed ad. Without a
  // service the press just closes the offer.
  if (AdsPluginScript* ads = AdsPluginScript::Instance()) ads->ShowRewardedAd();
}

void BusSelectionScriptNew::CloseVideoDialog() {
  PlayClickSound();
  SetShown(WatchVideoDialog, false);
}

void BusSelectionScriptNew::GiveReward() {
  const int cash = Cash();
  // Tests before adding, since signed overflow is undefined. With a 32-bit int, 2147483600 plus
  // 100 would pass the maximum, so the balance stops at 2147483647.
  const int paid = cash > std::numeric_limits<int>::max() - kRewardCash
                       ? std::numeric_limits<int>::max()
                       : cash + kRewardCash;
  engine::settings().setInt(keys::UserCash, paid);
  setCash(paid);
}

void BusSelectionScriptNew::SelectButtonClicked() {
  if (leaving_) return;
  PlayClickSound();
  if (!owned(currentBus)) {
    BuyButtonClicked();
    return;
  }
  engine::settings().setInt(keys::SelectedBus, currentBus);
  currentlevel = engine::settings().getInt(keys::CurrentLevel, 0);
  if (currentlevel < 1 || currentlevel > scenes::kLevelCount) {
    // Opened without a level chosen (a fresh store, or 16 after the last level).
    engine::log("BusSelectionScriptNew: no level " + std::to_string(currentlevel) +
                ", loading Level1");
    // The fallback changes only the member; the stored CurrentLevel keeps its value.
    currentlevel = 1;
  }
  leaveFor(scenes::levelScene(currentlevel));
}

void BusSelectionScriptNew::BackButtonClicked() {
  if (leaving_) return;
  AdsShowInterstitial();
  PlayClickSound();
  leaveFor(scenes::kMainMenu);
}

int BusSelectionScriptNew::priceOf(int bus) const {
  // Bus 1 gives index -1 and bus 5 index 3; an index outside the list returns -1, which callers
  // treat as not for sale.
  const int index = bus - 2;
  if (index < 0 || index >= static_cast<int>(busPrices.size())) return -1;
  return busPrices[static_cast<std::size_t>(index)];
}

void BusSelectionScriptNew::HideAllBuses() {
  for (int bus = 1; bus <= kBusCount; ++bus) SetShown(displayOf(bus), false);
}

void BusSelectionScriptNew::BusStatus(int bus) {
  if (owned(bus)) {
    SetShown(Locked, false);
    SetShown(BuyButton, false);
    SetText(BusPriceText, "");
    return;
  }
  SetShown(Locked, true);
  SetShown(BuyButton, true);
  const int price = priceOf(bus);
  SetText(BusPriceText, price < 0 ? "" : std::to_string(price) + "XP");
}

void BusSelectionScriptNew::HideLockedButtons() {
  for (auto* o : {&BuyButton, &Locked, &leftButton, &rightButton}) SetShown(*o, false);
}

void BusSelectionScriptNew::ShowLockedButtons() {
  for (auto* o : {&BuyButton, &Locked, &leftButton, &rightButton}) SetShown(*o, true);
}

// Field names run four ahead of bus numbers: bus 1 is Bus5, bus 5 is Bus9.
engine::Ref<engine::SceneObject> BusSelectionScriptNew::displayOf(int bus) const {
  switch (bus) {
    case 1:
      return Bus5;
    case 2:
      return Bus6;
    case 3:
      return Bus7;
    case 4:
      return Bus8;
    case 5:
      return Bus9;
    default:
      return nullptr;
  }
}

bool BusSelectionScriptNew::owned(int bus) const {
  // Bus 1 needs no store entry, so a fresh store already has a bus to select.
  return bus == 1 || engine::settings().getInt(keys::busStatusKey(bus), 0) == 1;
}

void BusSelectionScriptNew::setCash(int cash) {
  SetText(cashText, std::to_string(cash));
}

void BusSelectionScriptNew::leaveFor(const std::string& scene) {
  // Raised before the routine starts, so a second press in the same frame is refused; the routine
  // gets the flag's address to lower it after a failed load.
  leaving_ = true;
  SetShown(loading, true);
  startRoutine(LoadBehindPanel(scene, loading, slider, &leaving_));
}

void BusSelectionScriptNew::describe() {
  using B = BusSelectionScriptNew;
  engine::describeType<B>("BusSelectionScriptNew")
      .field("cashText", &B::cashText)
      .field("BuyButton", &B::BuyButton)
      .field("Locked", &B::Locked)
      .field("busPrices", &B::busPrices)
      .field("BusPriceText", &B::BusPriceText)
      .field("BuyDialog", &B::BuyDialog)
      .field("NotEnoughCashDialog", &B::NotEnoughCashDialog)
      .field("leftButton", &B::leftButton)
      .field("rightButton", &B::rightButton)
      .field("WatchVideoDialog", &B::WatchVideoDialog)
      .field("Bus5", &B::Bus5)
      .field("Bus6", &B::Bus6)
      .field("Bus7", &B::Bus7)
      .field("Bus8", &B::Bus8)
      .field("Bus9", &B::Bus9)
      .field("loading", &B::loading)
      .field("slider", &B::slider)
      .op("LeftButtonClicked", &B::LeftButtonClicked)
      .op("RightButtonClicked", &B::RightButtonClicked)
      .op("BuyButtonClicked", &B::BuyButtonClicked)
      .op("YesButtonClickedBuyDialog", &B::YesButtonClickedBuyDialog)
      .op("NoButtonClickedBuyDialog", &B::NoButtonClickedBuyDialog)
      .op("OkButtonNotEnoughCash", &B::OkButtonNotEnoughCash)
      .op("VideoButtonClicked", &B::VideoButtonClicked)
      .op("showAd", &B::showAd)
      .op("CloseVideoDialog", &B::CloseVideoDialog)
      .op("GiveReward", &B::GiveReward)
      .op("SelectButtonClicked", &B::SelectButtonClicked)
      .op("BackButtonClicked", &B::BackButtonClicked);
}

}  // namespace game
