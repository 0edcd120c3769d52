#pragma once
namespace game {
// Describes the props, fades, camera shake and the debug panels.
void RegisterFxBehaviours();
}  // namespace game
