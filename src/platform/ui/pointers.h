#pragma once
// Pointers on the UI, by id (0 the mouse, 1.. touch fingers), through the same hit testing a
// player's finger meets: overlays take a pointer first, then the immediate-mode panels' buttons,
// then the topmost raycast target. Each id
// is tracked on its own, so the accelerator and a steering control can be held at once.
// EventTriggers get press on down, drag on motion while held, release on up wherever it is;
// Buttons look pressed while held and click on release over the same button.
// Fed by the input module each frame; tests and the autopilot call it directly. Main thread.
#include <glm/vec2.hpp>
#include <optional>
#include <string_view>

#include "platform/ui/overlay_layout.h"

namespace engine {
class SceneObject;
}

namespace ui {

inline constexpr int kFirstTapPointer = 1000;  // ids from here are used by tap() and tapOverlay()

// True when an overlay or a control took it; false (logged) when the id already holds one.
bool pointerDown(int id, glm::vec2 screenPos);
void pointerMove(int id, glm::vec2 screenPos);  // drags what the id holds; nothing while up
bool pointerUp(int id, glm::vec2 screenPos);    // false (logged) when the id is not down
bool pointerHeld(int id);
std::optional<glm::vec2> pointerPosition(int id);  // of a held pointer

// Press and release at the object's centre; false (logged) when the press lands elsewhere, e.g.
// on an element drawn over it, or when the object is not on a shown canvas.
bool tap(engine::SceneObject& target);
// Whether a press at the object's centre would reach it now: shown on a canvas, not covered by an
// element or an overlay. Quiet.
bool reachable(engine::SceneObject& target);
bool hold(engine::SceneObject& target, int id);  // press at its centre and keep holding; as tap
bool releaseHold(int id);                        // release where that pointer is
// Press and release the `index`-th control of `part` (see findOverlayControl); false when it is
// not up or something is drawn over it.
bool tapOverlay(OverlayPart part, int index = 0);
// Press and release at the centre of a test panel's button of the latest GUI pass; false (logged)
// when none is drawn or the press lands on something over it (an overlay).
bool tapGuiButton(std::string_view label);

void cancelAllPointers();  // every held pointer lets go: releases and no clicks (focus lost)
void resetPointers();      // forgets every pointer without any event (tests)

}  // namespace ui
