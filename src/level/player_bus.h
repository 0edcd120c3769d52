#pragma once
// The vehicle selection at level start: bus N ("SelectedBus", default 1) is child N - 1 of the
// object tagged "Cars". Every bus is parked (no input, held braked); the chosen one is shown,
// takes the driving inputs and gets the follow camera. A stored number with no bus drives bus 1
// and says so in one log line.
namespace engine {
class SceneObject;
}

namespace game {

engine::SceneObject* SelectPlayerBus();  // the chosen bus, or null when the scene has no buses

}  // namespace game
