/*
 * Translates between Key values and their text names through one table, indexed by the key's
 * number in one direction and searched in the other.
 */
#include <iterator>

#include "platform/input/input.h"

namespace input {
namespace {

// The order must follow enum Key, since the position is the key: "W" sits at index 2 because
// Key::W is 2. The assertion below compares the counts only, so two swapped names would still
// compile. A new key adds its name at the same place as in the enum.
constexpr std::string_view kNames[] = {"Escape",
                                       "F",
                                       "W",
                                       "A",
                                       "S",
                                       "D",
                                       "Up",
                                       "Down",
                                       "Left",
                                       "Right",
                                       "Space",
                                       "Q",
                                       "E",
                                       "R",
                                       "P",
                                       "F11",
                                       "PadA",
                                       "PadB",
                                       "PadX",
                                       "PadY",
                                       "PadBack",
                                       "PadStart",
                                       "PadLeftShoulder",
                                       "PadRightShoulder",
                                       "PadLeftTrigger",
                                       "PadRightTrigger",
                                       "PadLeft",
                                       "PadRight",
                                       "PadUp",
                                       "PadDown",
                                       "PadDpadLeft",
                                       "PadDpadRight",
                                       "PadDpadUp",
                                       "PadDpadDown",
                                       "H"};
static_assert(std::size(kNames) == std::size_t(Key::Count), "a name for every key");

}  // namespace

std::string_view keyName(Key k) {
  const auto i = std::size_t(k);
  // Key::Count, or a negative value made huge by the cast, gives "?". The views point at string
  // literals and so stay valid for the whole run.
  return i < std::size(kNames) ? kNames[i] : std::string_view("?");
}

// The match is exact and case-sensitive: "w" finds nothing, and neither does the "?" that keyName
// gives for a bad key.
std::optional<Key> keyFromName(std::string_view name) {
  for (std::size_t i = 0; i < std::size(kNames); ++i)
    if (kNames[i] == name) return Key(i);
  return std::nullopt;
}

}  // namespace input
