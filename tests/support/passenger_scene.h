#pragma once
// A small on-foot level for the boarding, traffic-stop and dance tests: the real HUD prefabs,
// buses 1 to 5 under "Cars", the walking driver, four exit points, the police and passenger
// figures and the dance music, with the passenger behaviours on "/Boarding" and "/Stop".
#include <string>
#include <string_view>

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace testing_support {

std::string PassengerLevel();

// The first object of that name anywhere in the scene, hidden ones included, or null.
engine::SceneObject* FindNamed(engine::Engine& engine, std::string_view name);

}  // namespace testing_support
