/*
 * Stores the last known buttons and axes of each controller by its id and merges them into one set
 * of virtual keys and axes. A setter changes one pad's entry and then publishes the merged state
 * of all pads, so a key stays down until the last pad holding it lets go.
 */
#include "platform/input/pads.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "platform/input/input.h"

namespace input::pads {
namespace {

constexpr float kRelease = 0.05f;  // below the press point by this much, so a key cannot chatter

// In the order of Button.
constexpr Key kButtonKeys[] = {Key::PadA,
                               Key::PadB,
                               Key::PadX,
                               Key::PadY,
                               Key::PadBack,
                               Key::PadStart,
                               Key::PadLeftShoulder,
                               Key::PadRightShoulder,
                               Key::PadDpadUp,
                               Key::PadDpadDown,
                               Key::PadDpadLeft,
                               Key::PadDpadRight};
// The keys that follow an axis: the key held past `press` on the negative and positive side.
struct AxisKeys {
  // Key::Count as the negative key means the axis has none, as for the triggers.
  Key negative, positive;
  float press;
};
// Indexed by Axis, as kAxisNames is, so both follow the order of that enum.
constexpr AxisKeys kAxisKeys[] = {{Key::PadLeft, Key::PadRight, kStickDeadZone},
                                  {Key::PadUp, Key::PadDown, kStickDeadZone},
                                  {Key::Count, Key::PadLeftTrigger, kTriggerPressed},
                                  {Key::Count, Key::PadRightTrigger, kTriggerPressed}};
constexpr std::string_view kAxisNames[] = {"Pad X", "Pad Y", "Pad Left Trigger",
                                           "Pad Right Trigger"};

struct Pad {
  std::array<bool, std::size(kButtonKeys)> buttons{};
  std::array<float, 4> axes{};
  std::array<int, 4> axisKey{};  // -1, 0, +1: which key of the axis is held
};

std::map<std::int32_t, Pad>& padsById() {
  static std::map<std::int32_t, Pad> pads;
  return pads;
}

// Rescales the stick to start from 0 at the edge of the dead zone and still reach 1 at full tilt:
// 0.65 gives (0.65 - 0.3) / 0.7 = 0.5.
float readAxis(Axis a, float raw) {
  if (a == Axis::LeftTrigger || a == Axis::RightTrigger) return raw;
  const float m = std::abs(raw);
  if (m <= kStickDeadZone) return 0.f;
  const float v = std::copysign((m - kStickDeadZone) / (1.f - kStickDeadZone), raw);
  return a == Axis::StickY ? -v : v;  // up is + for the game
}

void publish() {
  auto& pads = padsById();
  for (std::size_t b = 0; b < std::size(kButtonKeys); ++b)
    setKey(kButtonKeys[b],
           std::any_of(pads.begin(), pads.end(), [&](auto& p) { return p.second.buttons[b]; }));
  for (std::size_t a = 0; a < std::size(kAxisKeys); ++a) {
    float furthest = 0.f;
    bool negative = false, positive = false;
    for (auto& [id, pad] : pads) {
      const float v = readAxis(Axis(a), pad.axes[a]);
      // Strictly greater, so of two pads pushed equally far the lower id wins.
      if (std::abs(v) > std::abs(furthest)) furthest = v;
      // The signs are the raw ones, before readAxis flips y: a stick pushed up is negative here
      // and holds PadUp.
      negative |= pad.axisKey[a] < 0;
      positive |= pad.axisKey[a] > 0;
    }
    setPadAxis(kAxisNames[a], furthest);
    if (kAxisKeys[a].negative != Key::Count) setKey(kAxisKeys[a].negative, negative);
    setKey(kAxisKeys[a].positive, positive);
  }
}

}  // namespace

void setButton(std::int32_t pad, Button b, bool down) {
  const auto i = std::size_t(b);
  if (i >= std::size(kButtonKeys)) return;
  padsById()[pad].buttons[i] = down;
  publish();
}

// A stick takes its key above 0.3 and gives it up only below 0.25; in between the key stays as it
// was. For a trigger the two points are 0.5 and 0.45.
void setAxis(std::int32_t pad, Axis a, float value) {
  const auto i = std::size_t(a);
  if (i >= std::size(kAxisKeys) || !std::isfinite(value)) return;
  Pad& p = padsById()[pad];
  p.axes[i] = std::clamp(value, -1.f, 1.f);
  const float press = kAxisKeys[i].press;
  int& key = p.axisKey[i];
  if (p.axes[i] > press)
    key = 1;
  else if (p.axes[i] < -press)
    key = -1;
  else if (std::abs(p.axes[i]) < press - kRelease)
    key = 0;
  publish();
}

void remove(std::int32_t pad) {
  if (padsById().erase(pad)) publish();
}

// Publishes nothing, so keys already set in the input state stay as they are.
void reset() {
  padsById().clear();
}

}  // namespace input::pads
