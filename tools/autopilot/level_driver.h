#pragma once
// The autopilot at the wheel: it follows the level's waypoint path with the bus the camera
// follows, holding the on-screen accelerator, brake and steering controls as a thumb would.
// It sees only the bus's pose on screen and which controls are shown. A waypoint with a negative
// speed is backed towards (a reverse into a bay).
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/engine/handle.h"
#include "platform/engine/object.h"

namespace engine {
class Engine;
}

namespace autopilot {

class LevelDriver {
 public:
  static constexpr int kPedalPointer = 900;  // pointer ids of the driver's two thumbs
  static constexpr int kSteerPointer = 901;
  static constexpr double kSettleSeconds = 1.0;

  void step(engine::Engine& engine);  // one frame of driving, or letting go when not driving
  void letGo();                       // releases every control it holds
  std::size_t nextWaypoint() const { return next_; }  // == pathLength() at the end
  std::size_t pathLength() const { return path_.size(); }

 private:
  struct Point {
    glm::vec3 position;
    float speed;   // to hold from here on
    bool reverse;  // a negative speed in the scene: backed towards, not driven
  };
  enum class Pedal { None, Accelerator, Brake };

  bool findLevel(engine::Engine& engine);
  glm::vec3 lookAhead(glm::vec3 from, float distance) const;
  float speedAhead(glm::vec3 from, float distance) const;
  bool reversing() const;
  void reverse(glm::vec3 pos, glm::vec3 fwd, glm::vec3 right);
  void press(Pedal pedal);
  void steer(float value);  // -1..1 through the steering control on screen

  std::uint64_t scene_ = 0;
  std::vector<Point> path_;
  std::size_t next_ = 0;  // first waypoint not yet passed
  engine::Ref<engine::SceneObject> bus_;
  engine::Ref<engine::SceneObject> accelerator_, brake_, left_, right_, wheel_;
  glm::vec3 lastPos_{0.f};
  double lastTime_ = -1.0;
  float speed_ = 0.f;  // along the bus's facing, from what the screen shows it doing
  Pedal pedal_ = Pedal::None;
  double stuckSince_ = -1.0;  // game time the bus stopped moving under throttle, -1 while moving
  double backUntil_ = -1.0;   // game time a reverse out of a jam ends
  float backSteer_ = 0.f;
  int steerHeld_ = 0;   // -1 left button, 1 right button, 0 none
  float duty_ = 0.f;    // steering taps owed, for a part-way turn on full-lock buttons
  float finger_ = 0.f;  // degrees round the wheel's rim, clockwise from the top
  bool wheelHeld_ = false;
  double settledAt_ = -1.0;  // physics time the first drive of this scene may begin
};

}  // namespace autopilot
