#pragma once
// The developer panel for native toasts and alert dialogs: five immediate-mode buttons in two
// columns, sized from the screen, each showing one kind with fixed test texts.
#include <array>
#include <string>

#include "platform/engine/component.h"
#include "platform/ui/gui.h"

namespace game {

class GuiManager : public engine::Behaviour {
 public:
  float ButtonHeight = 0.f;  // screen height / 5 (integer division)
  float ButtonWidth = 0.f;   // screen width / 2 (integer division) - 20

  struct PanelButton {
    const char* label;
    ui::GuiRect rect;
  };
  // The five buttons for buttons of width w and height h, in drawing order.
  static std::array<PanelButton, 5> Buttons(float w, float h);

  void onCreated() override { Measure(); }
  void onFrame() override { Measure(); }
  void onGui() override;
  static void describe();

 private:
  void Measure();
};

}  // namespace game
