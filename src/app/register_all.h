#pragma once
namespace game {
// Describes every class a scene file may name: the platform's components, then each game
// folder's behaviours. Call once before loading scenes.
void RegisterGameTypes();
}  // namespace game
