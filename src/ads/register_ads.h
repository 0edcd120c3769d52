#pragma once
namespace game {
// Describes the ads service and the ads test panel.
void RegisterAdsBehaviours();
}  // namespace game
