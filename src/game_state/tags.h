#pragma once
// The tags scene files give objects and the game compares or looks up, beside the settings keys.
#include <string_view>

namespace game::tags {

inline constexpr std::string_view sitcar = "sitcar";  // a bus the player drives or boards
inline constexpr std::string_view Player = "Player";  // the player's vehicle body
inline constexpr std::string_view Cars = "Cars";      // the parent of the level's buses
inline constexpr std::string_view coin = "coin";      // pickups
inline constexpr std::string_view star = "star";
inline constexpr std::string_view bluediamond = "bluediamond";
inline constexpr std::string_view greendiamond = "greendiamond";
inline constexpr std::string_view gift = "gift";
inline constexpr std::string_view Endpoint = "Endpoint";  // the stunt course's end
inline constexpr std::string_view fuel = "fuel";
inline constexpr std::string_view nitro = "nitro";
inline constexpr std::string_view challan = "challan";    // the traffic stop
inline constexpr std::string_view Untagged = "Untagged";  // an object without a tag

}  // namespace game::tags
