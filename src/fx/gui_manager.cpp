/*
 * Draws five test buttons and shows a native toast or dialog for the one pressed. Measure sets the
 * button size at creation and again every frame, so the panel follows a change of screen size.
 * onGui turns that size into rectangles through Buttons and passes the index of a pressed button
 * to Run.
 */
#include "fx/gui_manager.h"

#include "platform/engine/screen.h"
#include "platform/engine/type_registry.h"
#include "platform/native_dialog/alert.h"
#include "platform/native_dialog/toast.h"

namespace game {
namespace {

constexpr const char* kTitle = "Test Title";
constexpr const char* kMessage = "Test Message";
constexpr const char* kIcon = "test_dialog_icon";

// The index is the place in the array from Buttons, so both must be reordered together; default
// serves the fifth button, index 4.
void Run(int index) {
  using native_dialog::ToastLength;
  switch (index) {
    case 0:
      native_dialog::showToast(kMessage, ToastLength::Short);
      break;
    case 1:
      native_dialog::showToast(kMessage, ToastLength::Long);
      break;
    case 2:
      native_dialog::showAlertDialog(kTitle, kMessage, "OK", "", "Tag 001");
      break;
    case 3:
      native_dialog::showAlertDialog(kTitle, kMessage, "Yes", "No", kIcon, "Tag 002");
      break;
    default:
      native_dialog::showAlertDialog(kTitle, kMessage, "Yes", "No", "Neutral", kIcon, "Tag 003");
      break;
  }
}

}  // namespace

std::array<GuiManager::PanelButton, 5> GuiManager::Buttons(float w, float h) {
  return {{
      {"Short Toast", {10.f, 10.f, w, h}},
      {"Long Toast", {w + 20.f, 10.f, w, h}},
      {"Dialog Box With One Button", {10.f, h + 20.f, w, h}},
      {"Dialog Box With Two Buttons", {w + 20.f, h + 20.f, w, h}},
      {"Dialog Box With Three Buttons", {10.f, 2.f * h + 30.f, w, h}},
  }};
}

// A 1280 x 720 screen gives buttons of 620 x 144, with columns at x 10 and 640 and rows at y 10,
// 164 and 318.
void GuiManager::Measure() {
  ButtonHeight = static_cast<float>(engine::Screen::height() / 5);
  ButtonWidth = static_cast<float>(engine::Screen::width() / 2 - 20);
}

void GuiManager::onGui() {
  // The GUI's tint is white already; nothing here changes it.
  const auto buttons = Buttons(ButtonWidth, ButtonHeight);
  for (int i = 0; i < int(buttons.size()); ++i)
    if (ui::guiButton(buttons[std::size_t(i)].label, buttons[std::size_t(i)].rect)) Run(i);
}

void GuiManager::describe() {
  engine::describeType<GuiManager>("GuiManager")
      .field("ButtonHeight", &GuiManager::ButtonHeight)
      .field("ButtonWidth", &GuiManager::ButtonWidth);
}

}  // namespace game
