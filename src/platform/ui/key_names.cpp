/*
 * Answers whether a named key is held, counting the gamepad controls that kPadAliases maps onto
 * keyboard names.
 */
#include "platform/ui/key_names.h"

#include <array>

#include "platform/input/input.h"

namespace ui {
namespace {

using input::Key;

// One row per pair. A name may have several rows and a pad control may serve several names: Start
// holds both "P" and "Escape".
struct PadAlias {
  std::string_view name;
  Key pad;
};

// Throttle on the triggers, steering on the stick or the d-pad, nitro on A, pause and back on
// Start and B.
constexpr std::array kPadAliases{
    PadAlias{"W", Key::PadRightTrigger}, PadAlias{"Up", Key::PadRightTrigger},
    PadAlias{"W", Key::PadDpadUp},       PadAlias{"Up", Key::PadDpadUp},
    PadAlias{"S", Key::PadLeftTrigger},  PadAlias{"Down", Key::PadLeftTrigger},
    PadAlias{"S", Key::PadDpadDown},     PadAlias{"Down", Key::PadDpadDown},
    PadAlias{"A", Key::PadLeft},         PadAlias{"Left", Key::PadLeft},
    PadAlias{"A", Key::PadDpadLeft},     PadAlias{"Left", Key::PadDpadLeft},
    PadAlias{"D", Key::PadRight},        PadAlias{"Right", Key::PadRight},
    PadAlias{"D", Key::PadDpadRight},    PadAlias{"Right", Key::PadDpadRight},
    PadAlias{"Space", Key::PadA},        PadAlias{"R", Key::PadY},
    PadAlias{"P", Key::PadStart},        PadAlias{"Escape", Key::PadStart},
    PadAlias{"Escape", Key::PadB},
};

}  // namespace

bool knownKeyName(std::string_view name) {
  return input::keyFromName(name).has_value();
}

bool keyNameHeld(std::string_view name) {
  if (auto k = input::keyFromName(name); k && input::getKey(*k)) return true;
  // The scan goes on past a matching name whose control is up: "Escape" tries Start, then B. Names
  // are compared exactly, case included.
  for (const PadAlias& a : kPadAliases)
    if (a.name == name && input::getKey(a.pad)) return true;
  return false;
}

std::string knownKeyNames() {
  std::string out;
  // Relies on the Key values running from 0 to Count without gaps.
  for (int i = 0; i < int(Key::Count); ++i) {
    if (!out.empty()) out += ", ";
    out += input::keyName(Key(i));
  }
  return out;
}

}  // namespace ui
