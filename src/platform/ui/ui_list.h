#pragma once
// The UI as it stands this moment: every element of the shown canvases in drawing order (canvas
// sort order, then hierarchy order), laid out on the screen. Drawing and hit testing share it.
#include <glm/vec2.hpp>
#include <vector>

#include "platform/ui/affine.h"
#include "platform/ui/layout.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace ui {

class Image;
class Text;
class Button;
class Slider;
class EventTrigger;

struct UiElement {
  engine::SceneObject* object = nullptr;
  Rect rect;                 // laid out, before rotation and scale
  Affine2 toScreen;          // rotations and scales of it and its parents, about their pivots
  bool transformed = false;  // toScreen is not the identity
  float scale = 1.f;         // the canvas scale
  Image* image = nullptr;    // its parts that are switched on; null otherwise
  Text* text = nullptr;
  Button* button = nullptr;
  Slider* slider = nullptr;
  EventTrigger* trigger = nullptr;
};

// Fills `out` (cleared first) from `engine`'s shown canvases on a screen of `screen` pixels.
void collectUi(const engine::Engine& engine, glm::vec2 screen, std::vector<UiElement>& out);
// The element of `object` in `list`, or null when it is not on a shown canvas.
const UiElement* findElement(const std::vector<UiElement>& list, const engine::SceneObject& object);
// The screen point an element's rectangle centre is drawn at.
glm::vec2 elementCentre(const UiElement& e);

}  // namespace ui
