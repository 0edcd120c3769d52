#include "platform/ui/widgets.h"

#include <algorithm>

#include "platform/engine/type_registry.h"

namespace ui {

void Image::setFillAmount(float f) { fillAmount_ = std::clamp(f, 0.f, 1.f); }

void Button::click() {
  if (!interactable || !activeAndEnabled()) return;
  onClick.invoke();
}

void Slider::setValue(float v) { value_ = std::clamp(v, minValue, std::max(minValue, maxValue)); }

void registerTypes() {
  engine::describeType<Canvas>("Canvas")
      .field("referenceResolution", &Canvas::referenceResolution)
      .field("sortOrder", &Canvas::sortOrder);
  engine::describeType<UiRect>("UiRect")
      .field("anchorMin", &UiRect::anchorMin)
      .field("anchorMax", &UiRect::anchorMax)
      .field("position", &UiRect::position)
      .field("size", &UiRect::size)
      .field("pivot", &UiRect::pivot);
  engine::describeType<Image>("Image")
      .field("color", &Image::color)
      .field("picture", &Image::picture)
      .field("cornerRadius", &Image::cornerRadius)
      .field("raycastTarget", &Image::raycastTarget)
      .field("fillMethod", &Image::fillMethod)
      .field("fillAmount", &Image::fillAmount_);
  engine::describeType<Text>("Text")
      .field("text", &Text::text)
      .field("fontSize", &Text::fontSize)
      .field("color", &Text::color)
      .field("alignment", &Text::alignment);
  engine::describeType<Button>("Button")
      .field("onClick", &Button::onClick)
      .field("interactable", &Button::interactable)
      .op("click", &Button::click);
  engine::describeType<Slider>("Slider")
      .field("minValue", &Slider::minValue)
      .field("maxValue", &Slider::maxValue)
      .field("value", &Slider::value_);
}

}  // namespace ui
