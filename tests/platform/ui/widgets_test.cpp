/*
 * Checks that image fill and slider values are clamped to their ranges, and that a pointer press
 * or drag sets a slider from its position along the track.
 */
#include "platform/ui/widgets.h"

#include <gtest/gtest.h>

#include "platform/ui/pointers.h"
#include "platform/ui/ui_fixture.h"

namespace {

using ui_test::UiFixture;

class UiWidgets : public UiFixture {};

TEST_F(UiWidgets, FillAndSliderValuesStayInRange) {
  engine::SceneObject& o = engine->createObject("O");
  auto& image = o.addComponent<ui::Image>();
  auto& slider = o.addComponent<ui::Slider>();
  int changes = 0;
  slider.onValueChanged.addListener([&] { ++changes; });
  const struct { float in, fill; } fills[] = {{-0.5f, 0.f}, {0.25f, 0.25f}, {7.f, 1.f}};
  for (auto f : fills) {
    image.setFillAmount(f.in);
    EXPECT_FLOAT_EQ(image.fillAmount(), f.fill) << f.in;
  }
  slider.minValue = 0.f;
  slider.maxValue = 100.f;
  slider.setValue(150.f);
  EXPECT_FLOAT_EQ(slider.value(), 100.f);
  EXPECT_FLOAT_EQ(slider.normalizedValue(), 1.f);
  slider.setValue(150.f);  // unchanged: no event
  slider.setValue(-3.f);
  EXPECT_FLOAT_EQ(slider.value(), 0.f);
  // 150 became 100 and -3 became 0, which makes two; the repeated 150 clamps to the value already
  // held.
  EXPECT_EQ(changes, 2);
  slider.minValue = 5.f;  // a range set the wrong way round pins the value to the minimum
  slider.maxValue = 1.f;
  slider.setValue(3.f);
  EXPECT_FLOAT_EQ(slider.value(), 5.f);
  EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.f);
}

TEST_F(UiWidgets, APointerDragsAnInteractableSliderAlongItsTrack) {
  engine::SceneObject& canvas = makeCanvas();
  engine::SceneObject& track = makeRect(canvas, "Volume", {1000, 500}, {400, 40});
  auto& slider = track.addComponent<ui::Slider>();
  slider.maxValue = 10.f;
  // The track is 400 wide around x 1000, so it starts at 800: (900 - 800) / 400 = 0.25, times 10
  // gives 2.5.
  ui::pointerDown(1, {900, 500});  // a quarter along
  EXPECT_FLOAT_EQ(slider.value(), 2.5f);
  ui::pointerMove(1, {2000, 510});  // past the end
  EXPECT_FLOAT_EQ(slider.value(), 10.f);
  ui::pointerUp(1, {2000, 510});
  slider.interactable = false;
  // The left end would set 0 if the slider took the press, so a value still at 10 shows it was
  // ignored.
  ui::pointerDown(2, {800, 500});
  ui::pointerUp(2, {800, 500});
  EXPECT_FLOAT_EQ(slider.value(), 10.f);
}

}  // namespace
