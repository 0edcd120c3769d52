#include "platform/ui/input_feed.h"

#include <algorithm>

#include "platform/engine/screen.h"
#include "platform/input/input.h"
#include "platform/input/replay.h"
#include "platform/ui/key_binding.h"
#include "platform/ui/overlay_layout.h"
#include "platform/ui/pointers.h"

namespace ui {

void InputFeed::beforeFrame(engine::Engine&) {
  // What follows from the devices is not noted: a replay feeds the devices' part again.
  input::replay::setPhase(input::replay::Phase::Feed);
  const std::vector<input::Pointer>& pointers = input::pointers();
  auto reported = [&](int id) -> const input::Pointer* {
    for (const input::Pointer& p : pointers)
      if (p.id == id) return &p;
    return nullptr;
  };
  // Releases first: a finger lifted and another put down in one frame never overlap.
  std::vector<Down> still;
  for (const Down& d : down_) {
    const input::Pointer* p = reported(d.id);
    if (p && p->down && !p->began) {
      still.push_back(d);
      continue;
    }
    // Up, gone, or lifted and put down again within the frame.
    if (pointerHeld(d.id)) pointerUp(d.id, p ? p->position : d.pos);
  }
  std::vector<Down> taps;
  for (const input::Pointer& p : pointers) {
    auto was =
        std::find_if(still.begin(), still.end(), [&](const Down& d) { return d.id == p.id; });
    if (was != still.end()) {
      if (was->pos != p.position) pointerMove(p.id, p.position);
      was->pos = p.position;
    } else if (p.down) {
      pointerDown(p.id, p.position);
      still.push_back({p.id, p.position});
    } else if (p.began) {  // a tap shorter than a frame
      taps.push_back({p.id, p.position});
      const bool seen = std::any_of(tapped_.begin(), tapped_.end(), [&](const Down& d) {
        return d.id == p.id && d.pos == p.position;
      });
      if (seen) continue;  // still reported: nobody began a new input frame
      pointerDown(p.id, p.position);
      pointerUp(p.id, p.position);
    }
  }
  tapped_ = std::move(taps);
  down_ = std::move(still);
  // The back key meets the overlays first; the press that closes one goes no further.
  if (input::backPressed() && backOnOverlays(layoutOverlays(
                                  glm::vec2(engine::Screen::width(), engine::Screen::height())))) {
    input::swallowKey(input::kBackKey);
    input::swallowKey(input::Key::PadBack);
  }
  KeyBinding::updateAll(overlaysHoldKeys());
  input::replay::setPhase(input::replay::Phase::Late);
}

}  // namespace ui
