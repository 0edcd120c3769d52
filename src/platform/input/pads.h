#pragma once
// Game controllers: each pad's buttons, triggers and stick, merged into the virtual pad keys
// (held while any pad holds them) and the pad axes (the pad pushed furthest wins).
#include <cstdint>

namespace input::pads {

inline constexpr float kStickDeadZone = 0.3f;
inline constexpr float kTriggerPressed = 0.5f;

// clang-format off
enum class Button { A, B, X, Y, Back, Start, LeftShoulder, RightShoulder,
                    DpadUp, DpadDown, DpadLeft, DpadRight };
// clang-format on
enum class Axis { StickX, StickY, LeftTrigger, RightTrigger };  // SDL's sense: y is down

void setButton(std::int32_t pad, Button b, bool down);
void setAxis(std::int32_t pad, Axis a, float value);  // stick -1..1, triggers 0..1
void remove(std::int32_t pad);                        // unplugged: what it held goes up
void reset();

}  // namespace input::pads
