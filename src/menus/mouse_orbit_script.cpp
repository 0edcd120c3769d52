/*
 * Keeps a camera on a sphere around a target. onStart reads the first angles from the object's own
 * transform and hooks the drag events, which only switch isDrag. onFrame then turns the drag or
 * the idle drift into yaw x and pitch y, builds the goal rotation and position from them, and
 * moves the transform part of the way there.
 */
#include "menus/mouse_orbit_script.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/vec2.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/screen.h"
#include "platform/engine/time.h"
#include "platform/engine/type_registry.h"
#include "platform/input/input.h"
#include "platform/physics/rigid_body.h"
#include "platform/ui/widgets.h"

namespace game {
namespace {

float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.f);
  if (d < 0.f) d += 360.f;
  // A tiny negative remainder plus 360 can round to exactly 360 in float, which must read as 0. An
  // ordinary -30 becomes 330.
  return d >= 360.f ? 0.f : d;
}

// Pitch about the horizontal axis first, then yaw about the vertical one.
glm::quat YawPitch(float yawDegrees, float pitchDegrees) {
  return glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0.f, 1.f, 0.f)) *
         glm::angleAxis(glm::radians(pitchDegrees), glm::vec3(1.f, 0.f, 0.f));
}

// Drags are measured in points of the UI's reference resolution (1080 high, height-matched), so
// one swipe turns the same on every screen; with the default gain a swipe across a 16:9 screen
// (1920 points) is half a turn.
constexpr float kReferenceHeight = 1080.f;
// The value is 0.01875. With xSpeed 250 one point turns 0.01875 x 250 x 0.02 = 0.09375 degrees, so
// 1920 points give 180.
constexpr float kAxisPerPoint = 180.f / (1920.f * 250.f * 0.02f);

float PointsOf(float pixels) {
  const int h = engine::Screen::height();
  return h > 0 ? pixels * kReferenceHeight / float(h) : 0.f;
}

}  // namespace

glm::vec2 ReportedYawPitch(const glm::quat& rotation) {
  // Only the direction of the forward axis is read, so any roll in the rotation is dropped.
  const glm::vec3 f = rotation * glm::vec3(0.f, 0.f, 1.f);
  const float yaw = glm::degrees(std::atan2(f.x, f.z));
  const float pitch = glm::degrees(std::asin(std::clamp(-f.y, -1.f, 1.f)));  // + looks down
  return {Wrap360(yaw), Wrap360(pitch)};
}

float MouseOrbitScript::ClampAngle(float angle, float min, float max) {
  if (angle < -360.f) angle += 360.f;
  if (angle > 360.f) angle -= 360.f;
  return std::clamp(angle, min, max);
}

void MouseOrbitScript::onStart() {
  const glm::vec2 yp = ReportedYawPitch(object().transform().rotation());
  x = yp.x;
  y = yp.y;
  HandleDragEvent();
  if (auto* body = object().getComponent<physics::RigidBody>()) body->setFreezeRotation(true);
  engine::Time::setTimeScale(1.f);
}

void MouseOrbitScript::HandleDragEvent() {
  auto* trigger = engine::findObjectOfType<ui::EventTrigger>();
  if (!trigger) {
    engine::log("MouseOrbitScript: no EventTrigger in the scene, the camera only drifts");
    return;
  }
  // The listeners hold a Ref instead of a bare pointer and look it up on each call, so a drag does
  // nothing once get() returns null.
  engine::Ref<MouseOrbitScript> self(this);
  trigger->onDrag.addListener([self] {
    if (MouseOrbitScript* s = self.get()) s->OnPointerDrag();
  });
  trigger->onEndDrag.addListener([self] {
    if (MouseOrbitScript* s = self.get()) s->OnEndDrag();
  });
}

void MouseOrbitScript::OnPointerDrag() {
  engine::log("Drag");
  isDrag = true;
}

void MouseOrbitScript::OnEndDrag() {
  isDrag = false;
}

void MouseOrbitScript::onFrame() {
  if (isDrag) {
    x += PointsOf(input::getAxis("Mouse X")) * kAxisPerPoint * xSpeed * 0.02f;
    y -= PointsOf(input::getAxis("Mouse Y")) * kAxisPerPoint * ySpeed * 0.02f;
  } else {
    x += xSpeed * 0.01f * 0.02f;  // per frame, on purpose: the drift is not timed
  }
  // The clamped pitch is stored back, so dragging on past a limit builds up nothing that has to be
  // undone first.
  y = ClampAngle(y, yMinLimit, yMaxLimit);
  rotation = YawPitch(x, y);
  const glm::vec3 centre = target ? target->transform().position() : glm::vec3(0.f);
  // Steps back from the centre along the view direction: yaw 0, pitch 30 and distance 10 put the
  // camera 5 above and 8.66 behind the target.
  position = centre + rotation * glm::vec3(0.f, 0.f, -distance);

  engine::Transform& t = object().transform();
  const float factor = std::min(lerpSpeed * engine::Time::delta(), 1.f);
  // With lerpSpeed 15 a 60 Hz frame covers a quarter of the gap; from 1/15 s upwards the camera
  // jumps straight to the goal.
  if (factor >= 1.f) {
    t.setRotation(rotation);
    t.setPosition(position);
    return;
  }
  glm::quat from = t.rotation();
  // A quaternion and its negative are the same rotation, but blending across opposite signs would
  // swing the camera the long way.
  if (glm::dot(from, rotation) < 0.f) from = -from;                          // the short way round
  t.setRotation(glm::normalize(from * (1.f - factor) + rotation * factor));  // nlerp
  t.setPosition(glm::mix(t.position(), position, factor));
}

void MouseOrbitScript::describe() {
  using M = MouseOrbitScript;
  engine::describeType<M>("MouseOrbitScript")
      .field("target", &M::target)
      .field("distance", &M::distance)
      .field("lerpSpeed", &M::lerpSpeed)
      .field("xSpeed", &M::xSpeed)
      .field("ySpeed", &M::ySpeed)
      .field("yMinLimit", &M::yMinLimit)
      .field("yMaxLimit", &M::yMaxLimit)
      .field("isDrag", &M::isDrag)
      .op("HandleDragEvent", &M::HandleDragEvent)
      .op("OnPointerDrag", &M::OnPointerDrag)
      .op("OnEndDrag", &M::OnEndDrag);
}

}  // namespace game
