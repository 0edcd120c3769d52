#pragma once
// The scenes of the game, by the names and build indices the screens load them with.
#include <string>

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

}  // namespace game::scenes
