#pragma once
namespace game {
// Describes the screens before a level: splash, intro, main menu, mode, environment and level
// selection, the bus shop and its showroom, and the buttons that open a screen by name.
void RegisterMenuBehaviours();
}  // namespace game
