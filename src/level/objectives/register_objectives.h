#pragma once
namespace game {
// Describes the level objectives: pickups, fuel, checkpoints, falls, the stunt finish, boarding,
// parking, the traffic stop and the minor level triggers.
void RegisterObjectiveBehaviours();
}  // namespace game
