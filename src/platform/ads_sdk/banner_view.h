#pragma once
// A small ad beside the game. It belongs to the SDK, not to a scene: once loaded it stays on
// screen across scene changes until hidden or released.
#include <memory>
#include <string>
#include <vector>

#include "platform/ads_sdk/ad_base.h"

namespace ads_sdk {

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center, Custom };

struct AdSize {
  int width = 0;
  int height = 0;
  static AdSize Banner() { return {320, 50}; }
  static AdSize MediumRectangle() { return {300, 250}; }
  bool operator==(const AdSize&) const = default;
};

class BannerView : public AdBase {
  struct Token {};

 public:
  static std::shared_ptr<BannerView> create(std::string adUnitId, AdSize size, AdPosition position);
  static std::shared_ptr<BannerView> create(std::string adUnitId, AdSize size, int x, int y);
  BannerView(Token, std::string adUnitId, AdSize size, AdPosition position, int x, int y);

  void show();     // on screen whenever it is loaded (again, after hide)
  void hide();     // off screen; the view and its loaded ad stay
  void release();  // gone for good: off screen, no more events, cannot load again
  bool visible() const { return isLoaded() && !hidden_; }
  void tap();  // the player taps it while visible: opening, then closed on return

  AdSize size() const { return size_; }
  AdPosition position() const { return position_; }
  int x() const { return x_; }  // screen pixels, for AdPosition::Custom
  int y() const { return y_; }

 private:
  AdSize size_;
  AdPosition position_;
  int x_;
  int y_;
  bool hidden_ = false;
};

std::vector<std::shared_ptr<BannerView>> visibleBanners();  // for the renderer, oldest first
void visibleBanners(std::vector<std::shared_ptr<BannerView>>& out);  // the same into a kept list

namespace detail {
void resetBanners();  // releases every banner the SDK holds
}  // namespace detail

}  // namespace ads_sdk
