#pragma once
// The scenes of the game, by the names and build indices the screens load them with.
#include <charconv>
#include <string>
#include <string_view>

namespace game::scenes {

inline constexpr int kStartIndex = 0;
inline constexpr int kSplashIndex = 1;
inline constexpr const char* kMainMenu = "MainMenu";
inline constexpr const char* kLevelSelection = "LevelSelection";
inline constexpr const char* kEnvironmentSelection = "Environment Selection";
inline constexpr const char* kBusSelection = "BusSelection";
inline constexpr const char* kIntro = "Intro";
inline constexpr int kLevelCount = 15;

// "Level" + N in decimal: Level1 ... Level15.
inline std::string levelScene(int n) {
  return "Level" + std::to_string(n);
}

// N for a level scene's name "LevelN" (1 to kLevelCount), else 0.
inline int levelNumber(std::string_view scene) {
  constexpr std::string_view kPrefix = "Level";
  if (!scene.starts_with(kPrefix) || scene.size() == kPrefix.size()) return 0;
  scene.remove_prefix(kPrefix.size());
  if (scene.front() == '0') return 0;
  int n = 0;
  const auto [end, error] = std::from_chars(scene.data(), scene.data() + scene.size(), n);
  if (error != std::errc() || end != scene.data() + scene.size()) return 0;
  return n >= 1 && n <= kLevelCount ? n : 0;
}

}  // namespace game::scenes
