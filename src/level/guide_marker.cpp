#include "level/guide_marker.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game_state/scene_lookups.h"
#include "game_state/tags.h"
#include "level/objectives/hotelfinallparking.h"
#include "level/objectives/player_sit_in_car.h"
#include "level/objectives/stunt_final_position.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/type_registry.h"
#include "platform/vehicle/follow_camera.h"

namespace game {
namespace {

// The camera's target when there is one (the bus, or the walker on foot), else the bus.
engine::SceneObject* Player() {
  if (vehicle::FollowCamera* cam = vehicle::FollowCamera::main())
    if (engine::SceneObject* t = cam->target.get()) return t;
  return engine::findWithTag(tags::sitcar);
}

template <class T>
std::optional<glm::vec3> PlaceOf() {
  if (T* t = engine::findObjectOfType<T>()) return t->object().transform().position();
  return std::nullopt;
}

}  // namespace

std::optional<glm::vec3> GuideMarker::nextGoal(engine::SceneObject*& from) {
  if (engine::SceneObject* gates = engine::find("checkpoints"))
    if (engine::SceneObject* lit = gates->child(0); lit && lit->shownInScene())
      return lit->transform().position();
  // The boarding sensor rides on the walker, who is hidden while aboard: on foot before that,
  // the goal is the bus's door.
  PlayerSitInCar* door = engine::findObjectOfType<PlayerSitInCar>();
  if (door)
    seenOnFoot_ = true;
  else if (seenOnFoot_)
    boarded_ = true;
  if (door && !boarded_)
    if (engine::SceneObject* bus = engine::findWithTag(tags::sitcar)) {
      from = &door->object();  // the walker, whatever the camera follows
      return bus->transform().position();
    }
  if (auto bay = PlaceOf<Hotelfinallparking>()) return bay;
  if (engine::SceneObject* stop = engine::findWithTag(tags::challan))
    return stop->transform().position();
  return PlaceOf<StuntFinalPosition>();
}

void GuideMarker::onFrame() {
  engine::SceneObject* player = Player();
  const std::optional<glm::vec3> goal = player ? nextGoal(player) : std::nullopt;
  engine::SceneObject* a = arrow.get();
  ui::Text* text = distanceText.get();
  SetShown(panel, goal.has_value());
  if (!goal) return;
  const glm::vec3 from = player->transform().position();
  const glm::vec3 to = *goal - from;
  // Seen from the camera, so "up" on the screen is straight ahead on the screen.
  const engine::Camera* camera = engine::Camera::main();
  const engine::Transform& view = camera ? camera->object().transform() : player->transform();
  glm::vec3 ahead = view.forward(), right = view.right();
  ahead.y = right.y = 0.f;
  if (glm::length(ahead) > 1e-4f && glm::length(right) > 1e-4f) {
    const float bearing = std::atan2(glm::dot(to, glm::normalize(right)),
                                     glm::dot(to, glm::normalize(ahead)));  // right: positive
    angle_ = 90.f - glm::degrees(bearing);
  }
  if (a)
    a->transform().localRotation =
        glm::angleAxis(glm::radians(angle_ - pictureAngle), glm::vec3(0, 0, 1));
  if (text) text->text = DistanceText(glm::length(to));
}

std::string GuideMarker::DistanceText(float metres) {
  if (!std::isfinite(metres) || metres < 0.f) metres = 0.f;
  return std::to_string(static_cast<long long>(std::lround(std::min(metres, 1e9f)))) + " m";
}

void GuideMarker::describe() {
  engine::describeType<GuideMarker>("GuideMarker")
      .field("panel", &GuideMarker::panel)
      .field("arrow", &GuideMarker::arrow)
      .field("pictureAngle", &GuideMarker::pictureAngle)
      .field("distanceText", &GuideMarker::distanceText);
}

}  // namespace game
