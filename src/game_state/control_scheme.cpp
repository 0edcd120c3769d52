/*
 * Converts between the stored integer and the steering scheme.
 */
#include "game_state/control_scheme.h"

#include "game_state/settings_keys.h"
#include "platform/engine/settings_store.h"

namespace game {

std::optional<ControlScheme> StoredControlScheme() {
  const int stored = engine::settings().getInt(keys::Controls, keys::kDefaultControls);
  // Checked before the cast, because casting 7, say, would give an enum value that names no
  // scheme. A missing key reads as 2, Buttons.
  switch (stored) {
    case int(ControlScheme::Wheel):
    case int(ControlScheme::Buttons):
    case int(ControlScheme::Tilt):
      return ControlScheme(stored);
    default:
      return std::nullopt;
  }
}

void StoreControlScheme(ControlScheme scheme) {
  engine::settings().setInt(keys::Controls, int(scheme));
}

}  // namespace game
