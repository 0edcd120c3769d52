#pragma once
namespace game {
// Describes the level's own behaviours: driving input, HUD, the gameplay controller, result and
// pause screens, the time-trial clock, rewind and nitro. The objectives register apart.
void RegisterLevelBehaviours();
}  // namespace game
