#pragma once
// The bus shop: browse buses 1 to 5 one at a time, buy buses 2 to 5 with "UserCash", earn 100
// cash per watched rewarded video, and select an owned bus, which stores "SelectedBus" and loads
// "Level" + "CurrentLevel" behind the loading panel.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/handle.h"
#include "platform/ui/widgets.h"

namespace game {

class AdsPluginScript;

class BusSelectionScriptNew : public engine::Behaviour {
 public:
  engine::Ref<ui::Text> cashText;
  engine::Ref<engine::SceneObject> BuyButton;
  engine::Ref<engine::SceneObject> Locked;
  std::vector<int> busPrices;  // bus N at index N - 2
  engine::Ref<ui::Text> BusPriceText;
  engine::Ref<engine::SceneObject> BuyDialog;
  engine::Ref<engine::SceneObject> NotEnoughCashDialog;
  engine::Ref<engine::SceneObject> leftButton;
  engine::Ref<engine::SceneObject> rightButton;
  engine::Ref<engine::SceneObject> WatchVideoDialog;
  engine::Ref<engine::SceneObject> Bus5, Bus6, Bus7, Bus8, Bus9;  // buses 1..5 on show
  engine::Ref<engine::SceneObject> loading;
  engine::Ref<ui::Slider> slider;
  int currentlevel = 0;
  int currentBus = 1;

  void LeftButtonClicked();          // the previous bus; nothing on bus 1
  void RightButtonClicked();         // the next bus; nothing on bus 5
  void BuyButtonClicked();           // the buy dialog, or the not-enough-cash notice
  void YesButtonClickedBuyDialog();  // owns the shown bus and pays its price
  void NoButtonClickedBuyDialog();   // closes the buy dialog; nothing stored
  void OkButtonNotEnoughCash();      // closes the notice; nothing stored
  void VideoButtonClicked();         // offers a rewarded video
  void showAd();                     // asks the ads service for the rewarded video
  void CloseVideoDialog();           // declines the offer: only hides it
  void GiveReward();                 // +100 cash; listens to the ads service while enabled
  void SelectButtonClicked();        // an owned bus: store it and load the level; else buy
  void BackButtonClicked();          // interstitial, then "MainMenu" behind the loading panel

  int priceOf(int bus) const;  // -1 when `busPrices` has none for that bus

  void onCreated() override;
  void onEnabled() override;
  void onStart() override;
  void onFrame() override;
  void onDisabled() override;
  static void describe();

 private:
  void HideAllBuses();
  void BusStatus(int bus);
  void HideLockedButtons();
  void ShowLockedButtons();
  engine::Ref<engine::SceneObject> displayOf(int bus) const;
  bool owned(int bus) const;
  void setCash(int cash);
  void leaveFor(const std::string& scene);

  engine::Ref<AdsPluginScript> rewardSource_;
  engine::Event::ListenerId rewardListener_ = 0;
};

}  // namespace game
