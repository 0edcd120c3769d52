#pragma once
// Checks made on a data file's text before any JSON parser or recursive walk sees it.
#include <string_view>

namespace engine {

inline constexpr int kMaxJsonDepth = 64;

// One pass over the brackets outside strings: far cheaper than a parser callback per value.
bool nestedDeeperThan(std::string_view text, int maxDepth = kMaxJsonDepth);

}  // namespace engine
