#pragma once
// The key names a KeyBinding takes: input's names ("W", "Up", "Space", "PadA", ...). A keyboard
// name is also held by the gamepad controls mapped onto it (right trigger → "W" and "Up", left
// stick left → "A" and "Left", ...), so a pad player drives through the same bindings.
#include <string>
#include <string_view>

namespace ui {

bool knownKeyName(std::string_view name);
bool keyNameHeld(std::string_view name);  // its key, or a gamepad control mapped onto it
std::string knownKeyNames();              // "Escape, F, W, ..." for error messages

}  // namespace ui
