#pragma once
// The ads test panel: nine immediate-mode buttons in two columns, laid out from the screen size
// on every pass, that drive every ad kind through AdsPluginScript::Instance() by hand.
#include <array>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/ui/gui.h"

namespace game {

class DemoScene : public engine::Behaviour {
 public:
  struct PanelButton {
    std::string_view label;
    ui::GuiRect rect;
  };
  struct Layout {
    float fontSize = 0.f;  // screen width x 0.035, cut to a whole number
    std::array<PanelButton, 9> buttons;
  };
  static Layout LayoutFor(int width, int height);  // in drawing order

  void OpenPricayPolicy();  // the ads service's privacy dialog
  void ShowRectangleAd();   // requests a bottom-left rectangle (not the service's show)

  void onGui() override;
  static void describe();

 private:
  static void Press(std::size_t button);  // the action of button i of the layout
};

}  // namespace game
