#pragma once
// Where UI elements land on the screen: each UiRect is anchored in its parent's rectangle, the
// canvas maps its reference resolution onto the screen, scaled so that all of it fits; the spare
// width or height goes to the anchors, so corner controls stay in their corners.
#include <glm/vec2.hpp>

namespace engine {
class SceneObject;
}

namespace ui {

class UiRect;

struct Rect {
  glm::vec2 min{0.f};  // screen pixels, origin bottom-left
  glm::vec2 max{0.f};
  glm::vec2 center() const { return (min + max) * 0.5f; }
  glm::vec2 size() const { return max - min; }
  bool contains(glm::vec2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
};

float canvasScale(glm::vec2 referenceResolution, glm::vec2 screen);
// The rectangle of `r` inside its parent's rectangle, offsets multiplied by the canvas scale.
Rect placeRect(const Rect& parent, const UiRect& r, float scale);
// The screen rectangle of an object under a canvas; the whole screen when it has no UiRect.
Rect screenRect(const engine::SceneObject& object);

}  // namespace ui
