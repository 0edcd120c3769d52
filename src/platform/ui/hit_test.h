#pragma once
// Which element a pointer lands on. The topmost (drawn last) shown raycast target under the point
// wins: an Image with raycastTarget, or a Slider's track; a Text never. The press then goes to the
// nearest control (Button, EventTrigger, Slider) on that element or its parents, so a shown
// element drawn over a button blocks it, and a button's own icon does not.
#include <glm/vec2.hpp>
#include <vector>

#include "platform/ui/ui_list.h"

namespace ui {

struct Controls {
  engine::SceneObject* receiver = nullptr;  // the object carrying them; null when none
  Button* button = nullptr;
  EventTrigger* trigger = nullptr;
  Slider* slider = nullptr;
};

struct UiHit {
  const UiElement* target = nullptr;  // the topmost raycast target under the point, if any
  Controls controls;                  // what receives the press
};

bool elementContains(const UiElement& e, glm::vec2 point);  // rotation and scale included
UiHit hitTest(const std::vector<UiElement>& list, glm::vec2 point);
// The switched-on controls of `object` or, failing that, of its nearest parent that has some.
Controls controlsOf(engine::SceneObject& object);

}  // namespace ui
