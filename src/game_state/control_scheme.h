#pragma once
// How the player steers, stored under "Controls" as 1, 2 or 3 (the values older stores hold).
#include <optional>

namespace game {

enum class ControlScheme { Wheel = 1, Buttons = 2, Tilt = 3 };

// The stored scheme ("Controls", default buttons); nothing for a value that names none.
std::optional<ControlScheme> StoredControlScheme();
void StoreControlScheme(ControlScheme scheme);

}  // namespace game
