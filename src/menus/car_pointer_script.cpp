#include "menus/car_pointer_script.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "game_state/settings_keys.h"
#include "menus/mouse_orbit_script.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/settings_store.h"
#include "platform/engine/type_registry.h"

namespace game {

void CarPointerScript::onStart() {
  CarsParent = engine::find("Cars");
  const int bus = engine::settings().getInt(keys::SelectedBus, keys::kDefaultSelectedBus);
  SelectedCar = nullptr;
  if (engine::SceneObject* cars = CarsParent.get())
    if (bus >= 1) SelectedCar = cars->child(static_cast<std::size_t>(bus - 1));
  // A damaged store can name a bus the scene lacks: the pointer then stays where it is.
  if (!SelectedCar)
    engine::log("CarPointerScript: no bus " + std::to_string(bus) + " under \"Cars\"");
}

void CarPointerScript::onFrame() {
  engine::SceneObject* car = SelectedCar.get();
  if (!car) return;
  engine::Transform& t = object().transform();
  const glm::vec3 bus = car->transform().position();
  t.setPosition({bus.x, t.position().y, bus.z});
  const float pitch = ReportedYawPitch(t.rotation()).y;
  const float yaw = ReportedYawPitch(car->transform().rotation()).x;
  // Roll first, then pitch, then yaw: the heading stays the bus's whatever the marker's lean.
  t.setRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0.f, 1.f, 0.f)) *
                glm::angleAxis(glm::radians(pitch), glm::vec3(1.f, 0.f, 0.f)) *
                glm::angleAxis(glm::radians(90.f), glm::vec3(0.f, 0.f, 1.f)));
}

void CarPointerScript::describe() {
  engine::describeType<CarPointerScript>("CarPointerScript")
      .field("CarsParent", &CarPointerScript::CarsParent)
      .field("SelectedCar", &CarPointerScript::SelectedCar);
}

}  // namespace game
