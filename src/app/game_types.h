#pragma once
namespace game {
// Describes every component class a scene file may name. Call once before loading scenes.
void RegisterGameTypes();
}  // namespace game
