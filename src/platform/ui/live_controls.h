#pragma once
// What a player could press this moment: every shown, switched-on control that a finger at one
// of its points would reach (no element or overlay over it there) and that does something, and
// every overlay control that is up and not covered. The watchdog asks whether there is any; the
// monkey player picks among them.
#include <glm/vec2.hpp>
#include <vector>

#include "platform/ui/overlay_layout.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace ui {

struct LiveControl {
  engine::SceneObject* object = nullptr;  // the receiver; null for an overlay control
  OverlayPart overlay = OverlayPart::None;
  glm::vec2 point{0.f};   // where a press reaches it
  bool holdable = false;  // an event trigger or a slider: held or dragged, not only tapped
};

// `links`: also the overlay links that open a browser (a bot leaves them alone).
std::vector<LiveControl> liveControls(const engine::Engine& engine, glm::vec2 screen,
                                      bool links = false);
// The same into a kept list, for a caller that looks every few frames.
void liveControls(const engine::Engine& engine, glm::vec2 screen, bool links,
                  std::vector<LiveControl>& out);

}  // namespace ui
