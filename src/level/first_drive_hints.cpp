/*
 * Runs a one-way state machine, Waiting to Showing to Done, that shows the hints when the driving
 * control appears and hides them once their time runs out.
 */
#include "level/first_drive_hints.h"

#include "game_state/player_settings.h"
#include "game_state/scene_lookups.h"
#include "platform/engine/settings_store.h"
#include "platform/engine/time.h"
#include "platform/engine/type_registry.h"

namespace game {

void FirstDriveHints::onStart() {
  SetShown(hints, false);
  // A stored 1 skips straight to Done, so onFrame has nothing left to do.
  if (engine::settings().getInt(player::HintsShown, 0) == 1) state_ = State::Done;
}

void FirstDriveHints::onFrame() {
  switch (state_) {
    case State::Waiting: {
      engine::SceneObject* c = control.get();
      // Checked every frame; while the control is null or hidden, nothing is stored and the hints
      // stay due.
      if (!c || !c->shownInScene()) return;
      SetShown(hints, true);
      engine::settings().setInt(player::HintsShown, 1);
      left_ = seconds;
      state_ = State::Showing;
      return;
    }
    case State::Showing:
      left_ -= engine::Time::delta();
      if (left_ > 0.f) return;
      SetShown(hints, false);
      state_ = State::Done;
      return;
    case State::Done:
      return;
  }
}

void FirstDriveHints::describe() {
  engine::describeType<FirstDriveHints>("FirstDriveHints")
      .field("hints", &FirstDriveHints::hints)
      .field("control", &FirstDriveHints::control)
      .field("seconds", &FirstDriveHints::seconds);
}

}  // namespace game
