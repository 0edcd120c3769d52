#pragma once
// A full-screen ad shown at a break in the game: loaded, shown once, then closed.
#include <memory>
#include <string>

#include "platform/ads_sdk/ad_base.h"

namespace ads_sdk {

class Interstitial : public AdBase {
  struct Token {};

 public:
  static std::shared_ptr<Interstitial> create(std::string adUnitId);
  Interstitial(Token, std::string adUnitId);

  // Only when loaded: on screen as the overlay, opening now, closed when it ends.
  void show();
  // No more events from it; off screen if it was showing; it cannot load again.
  void release();
};

}  // namespace ads_sdk
