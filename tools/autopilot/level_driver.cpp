#include "autopilot/level_driver.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>
#include <limits>
#include <string_view>

#include "autopilot/scene_lookup.h"
#include "autopilot/waypoint.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/input/input.h"
#include "platform/ui/layout.h"
#include "platform/ui/pointers.h"

namespace autopilot {
namespace {

constexpr float kPassRadius = 6.f;  // a waypoint this close counts as reached
constexpr float kWheelbase = 8.f;   // of a bus, for the pursuit geometry
constexpr float kFullLockDegrees = 35.f;
constexpr float kPlannedDecel = 2.5f;   // how hard the driver means to slow for what comes, u/s^2
constexpr float kLookAheadRoad = 80.f;  // how far along the road the driver plans its speed
constexpr float kWheelMaxDegrees = 180.f;
constexpr float kWheelStepDegrees = 10.f;
constexpr double kStuckSeconds = 2.0;      // under throttle without moving before backing out
constexpr double kBackSeconds = 2.5;       // how long it reverses, steering the other way
constexpr float kReverseLook = 6.f;        // a short look behind, for backing into a bay
constexpr float kReverseEndRadius = 0.5f;  // the last point of a reverse stands in the bay

bool Shown(const engine::Ref<engine::SceneObject>& o) {
  return o && o->shownInScene();
}

glm::vec3 Flat(glm::vec3 v) {
  return {v.x, 0.f, v.z};
}

}  // namespace

bool LevelDriver::findLevel(engine::Engine& engine) {
  const std::uint64_t scene = engine.scenes().activations();
  if (scene == scene_) return !path_.empty();
  letGo();
  scene_ = scene;
  bus_ = nullptr;
  path_.clear();
  next_ = 0;
  lastTime_ = -1.0;
  speed_ = 0.f;
  duty_ = 0.f;
  stuckSince_ = backUntil_ = -1.0;
  settledAt_ = -1.0;
  if (engine::SceneObject* route = FindAnywhere(engine, "AutopilotPath"))
    for (std::size_t i = 0; i < route->childCount(); ++i) {
      engine::SceneObject* p = route->child(i);
      if (const Waypoint* w = p->getComponent<Waypoint>())
        path_.push_back(
            {p->transform().position(), std::abs(w->targetSpeed), w->targetSpeed < 0.f});
    }
  accelerator_ = FindAnywhere(engine, "Accelerator");
  brake_ = FindAnywhere(engine, "Brake");
  left_ = FindAnywhere(engine, "LeftButton");
  right_ = FindAnywhere(engine, "RightButton");
  wheel_ = FindAnywhere(engine, "Steering");
  if (!path_.empty())
    engine::trace("autopilot: a path of " + std::to_string(path_.size()) + " waypoints");
  return !path_.empty();
}

void LevelDriver::step(engine::Engine& engine) {
  if (!findLevel(engine)) return;
  // The bus on screen: parked ones are not shown.
  if (!Shown(bus_)) bus_ = engine.findWithTag("sitcar");
  engine::SceneObject* bus = bus_.get();
  const bool driving = bus && Shown(accelerator_) && engine.clock().timeScale > 0.f;
  if (!driving) {
    letGo();
    lastTime_ = -1.0;
    return;
  }
  // A level opens stopped, with the bus just above the road: let it come down on its wheels
  // before the first throttle, as a driver looks round first.
  if (settledAt_ < 0.0) settledAt_ = engine.clock().physicsTime + kSettleSeconds;
  if (engine.clock().physicsTime < settledAt_) return;

  const glm::vec3 pos = bus->transform().position();
  const glm::vec3 fwd = glm::normalize(Flat(bus->transform().forward()) + glm::vec3(1e-6f));
  const glm::vec3 right = glm::normalize(Flat(bus->transform().right()) + glm::vec3(1e-6f));
  // The bus moves on physics steps, not on every frame: measure over the steps between looks.
  const double now = engine.clock().physicsTime;
  if (lastTime_ >= 0.0 && now > lastTime_)
    speed_ = glm::dot(pos - lastPos_, fwd) / static_cast<float>(now - lastTime_);
  if (lastTime_ < 0.0 || now > lastTime_) {
    lastPos_ = pos;
    lastTime_ = now;
  }

  const bool backwards = reversing();
  while (next_ < path_.size()) {
    const glm::vec3 to = Flat(path_[next_].position - pos);
    const bool last = next_ + 1 == path_.size();
    bool passed = glm::length(to) < (backwards && last ? kReverseEndRadius : kPassRadius);
    if (!passed && backwards && last && next_ > 0)  // backed past it: stop here
      passed = glm::dot(Flat(pos - path_[next_].position),
                        Flat(path_[next_].position - path_[next_ - 1].position)) > 0.f;
    if (!passed && next_ + 1 < path_.size())
      passed = glm::dot(Flat(pos - path_[next_].position),
                        Flat(path_[next_ + 1].position - path_[next_].position)) > 0.f;
    if (!passed) break;
    ++next_;
  }

  if (backwards) return reverse(pos, fwd, right);

  // Steering: pure pursuit of a point a little way along the path.
  const float v = std::max(speed_, 0.f);
  const float lookDistance = std::clamp(0.9f * v, 8.f, 30.f);
  const glm::vec3 aim = Flat(lookAhead(pos, lookDistance) - pos);
  const float alpha = std::atan2(glm::dot(aim, right), glm::dot(aim, fwd));
  const float ld = std::max(glm::length(aim), 1.f);
  const float delta = std::atan(2.f * kWheelbase * std::sin(alpha) / ld);
  const float steering = std::clamp(delta / glm::radians(kFullLockDegrees), -1.f, 1.f);

  // Jammed against something (a car, a wall, a kerb at a bad angle): back out the way a driver
  // would, wheels turned the other way, then try again.
  const float target = next_ >= path_.size() ? 0.f : speedAhead(pos, kLookAheadRoad);
  if (now < backUntil_) {
    press(Pedal::Brake);
    steer(backSteer_);
    return;
  }
  if (pedal_ == Pedal::Accelerator && std::abs(speed_) < 0.3f && target > 1.f) {
    if (stuckSince_ < 0.0) stuckSince_ = now;
    if (now - stuckSince_ >= kStuckSeconds) {
      engine::trace("autopilot: backs out of a jam");
      stuckSince_ = -1.0;
      backUntil_ = now + kBackSeconds;
      backSteer_ = steering >= 0.f ? -1.f : 1.f;
      return;
    }
  } else {
    stuckSince_ = -1.0;
  }

  // Speed: what the road ahead allows, nothing past the end.
  if (speed_ < target - 0.5f)
    press(Pedal::Accelerator);
  else if (speed_ > target + 1.5f && speed_ > 0.5f)
    press(Pedal::Brake);
  else
    press(Pedal::None);
  steer(steering);
}

bool LevelDriver::reversing() const {
  if (path_.empty()) return false;
  const std::size_t i = std::min(next_, path_.size() - 1);
  return path_[i].reverse || (path_[i].speed == 0.f && i > 0 && path_[i - 1].reverse);
}

// Backing up: pure pursuit seen from the rear axle, looking the way the bus moves; the front
// wheels steer the other way round, and the brake drives, the accelerator slows.
void LevelDriver::reverse(glm::vec3 pos, glm::vec3 fwd, glm::vec3 right) {
  const glm::vec3 rear = pos - fwd * (0.5f * kWheelbase);
  const float back = -speed_;
  const glm::vec3 aim = Flat(lookAhead(rear, kReverseLook) - rear);
  const float alpha = std::atan2(-glm::dot(aim, right), -glm::dot(aim, fwd));
  const float ld = std::max(glm::length(aim), 1.f);
  const float delta = std::atan(2.f * kWheelbase * std::sin(alpha) / ld);
  const float target = next_ >= path_.size() ? 0.f : speedAhead(pos, kLookAheadRoad);
  if (back < target - 0.3f)
    press(Pedal::Brake);
  else if (back > target + 0.8f && back > 0.4f)
    press(Pedal::Accelerator);
  else
    press(Pedal::None);
  steer(std::clamp(-delta / glm::radians(kFullLockDegrees), -1.f, 1.f));
}

glm::vec3 LevelDriver::lookAhead(glm::vec3 from, float distance) const {
  if (next_ >= path_.size()) {
    const glm::vec3 last = path_.back().position;
    const glm::vec3 dir =
        path_.size() > 1 ? last - path_[path_.size() - 2].position : glm::vec3(0.f, 0.f, 1.f);
    return last + glm::normalize(Flat(dir) + glm::vec3(1e-6f)) * distance;
  }
  glm::vec3 at = from;
  for (std::size_t i = next_; i < path_.size(); ++i) {
    const glm::vec3 seg = Flat(path_[i].position - at);
    const float len = glm::length(seg);
    if (len >= distance) return at + seg * (distance / len);
    distance -= len;
    at = path_[i].position;
  }
  return at;
}

float LevelDriver::speedAhead(glm::vec3 from, float distance) const {
  // Each waypoint ahead caps the speed now at what still lets the bus slow to its speed there.
  float allowed = path_[next_ == 0 ? 0 : next_ - 1].speed;
  glm::vec3 at = from;
  float along = 0.f;
  for (std::size_t i = next_; i < path_.size() && along <= distance; ++i) {
    along += glm::length(Flat(path_[i].position - at));
    at = path_[i].position;
    const float s = path_[i].speed;
    allowed = std::min(allowed, std::sqrt(s * s + 2.f * kPlannedDecel * along));
  }
  return allowed;
}

void LevelDriver::press(Pedal pedal) {
  if (pedal == pedal_) return;
  // A press that landed on something else (an ad that opened meanwhile) still holds the thumb
  // down, so the thumb comes up whatever it was meant to hold.
  if (ui::pointerHeld(kPedalPointer)) ui::releaseHold(kPedalPointer);
  pedal_ = Pedal::None;
  engine::SceneObject* control = pedal == Pedal::Accelerator ? accelerator_.get()
                                 : pedal == Pedal::Brake     ? brake_.get()
                                                             : nullptr;
  if (control && control->shownInScene() && ui::hold(*control, kPedalPointer)) pedal_ = pedal;
}

void LevelDriver::steer(float value) {
  if (Shown(left_) && Shown(right_)) {
    // Full-lock buttons: hold one for a share of the frames, as a thumb taps for a gentle bend.
    const float mag = std::abs(value) < 0.03f ? 0.f : std::abs(value);
    duty_ += mag;
    int want = 0;
    if (duty_ >= 1.f) {
      duty_ -= 1.f;
      want = value > 0.f ? 1 : -1;
    }
    if (want == steerHeld_) return;
    if (ui::pointerHeld(kSteerPointer)) ui::releaseHold(kSteerPointer);
    steerHeld_ = 0;
    engine::SceneObject* button = want > 0 ? right_.get() : want < 0 ? left_.get() : nullptr;
    if (button && ui::hold(*button, kSteerPointer)) steerHeld_ = want;
    return;
  }
  if (Shown(wheel_)) {
    const ui::Rect r = ui::screenRect(*wheel_);
    const glm::vec2 c = r.center();
    const float radius = 0.4f * std::min(r.size().x, r.size().y);
    auto moveTo = [&](float deg) {
      finger_ = deg;
      const float a = glm::radians(deg);
      ui::pointerMove(kSteerPointer, c + radius * glm::vec2(std::sin(a), std::cos(a)));
    };
    if (!wheelHeld_) {
      if (ui::pointerHeld(kSteerPointer)) ui::releaseHold(kSteerPointer);
      if (!ui::hold(*wheel_, kSteerPointer)) return;
      wheelHeld_ = true;
      moveTo(0.f);  // from the centre to the top of the rim
    }
    // What the wheel shows (its picture turns by minus its angle), and how far to turn it on.
    const glm::quat q = wheel_->transform().localRotation;
    const float shown = -glm::degrees(2.f * std::atan2(q.z, q.w));
    const float goal = std::clamp(value * 200.f, -kWheelMaxDegrees, kWheelMaxDegrees);
    const float target = std::clamp(finger_ + (goal - shown), -kWheelMaxDegrees, kWheelMaxDegrees);
    // Round the rim in small steps. Over the top the wheel reads a drag by the side the finger
    // ends on, so the finger stops just short of the top on the side it comes from first.
    while (std::abs(target - finger_) > 0.01f) {
      float next = finger_ + std::clamp(target - finger_, -kWheelStepDegrees, kWheelStepDegrees);
      const bool crosses = finger_ != 0.f && (next == 0.f || (next > 0.f) != (finger_ > 0.f));
      const float edge = std::copysign(0.01f, finger_);
      if (crosses && finger_ != edge) next = edge;
      moveTo(next);
    }
    return;
  }
  input::setAcceleration({value, 0.f, 0.f});  // neither shown: the tilt scheme
}

void LevelDriver::letGo() {
  if (ui::pointerHeld(kPedalPointer)) ui::releaseHold(kPedalPointer);
  if (ui::pointerHeld(kSteerPointer)) ui::releaseHold(kSteerPointer);
  pedal_ = Pedal::None;
  steerHeld_ = 0;
  wheelHeld_ = false;
  finger_ = 0.f;
}

}  // namespace autopilot
