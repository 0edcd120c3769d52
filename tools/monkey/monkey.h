#pragma once
// The monkey player: a seeded random player for any screen, as a careless person plays. Each
// frame it may tap a random control that is on screen and reachable, hold or drag the pedals,
// arrows, wheel and joystick, press and hold the bound keys, and it closes ads when its fingers
// happen to find the close control. Its mood (how busy it is) changes every few seconds.
// Everything it does goes through the platform's pointers and keys, and every choice comes from
// its seed and what the screen shows, so one seed plays the same headless run every time.
#include <cstdint>
#include <random>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/engine/subsystem.h"
#include "platform/input/input.h"
#include "platform/ui/live_controls.h"

namespace monkey {

class Monkey : public engine::Subsystem {
 public:
  static constexpr int kFingers = 3;  // touch pointer ids 1..kFingers
  explicit Monkey(std::uint64_t seed);
  ~Monkey() override;
  void beforeFrame(engine::Engine& engine) override;
  std::uint64_t actions() const { return actions_; }

 private:
  struct Finger {
    int id = 0;
    bool down = false;
    double until = 0.0;  // frame time it lifts at
    glm::vec2 pos{0.f};
    glm::vec2 velocity{0.f};  // pixels a second while it drags
  };
  struct HeldKey {
    input::Key key;
    double until;
  };

  double uniform(double lo, double hi);
  bool chance(double perSecond, double dt);  // an event of that rate within dt
  void changeMood(double now);
  void moveFingers(engine::Engine& engine, double now, double dt);
  void releaseKeys(double now);
  Finger* freeFinger();
  void tap(engine::Engine& engine, double now, bool holdable);
  void pressKey(double now);
  void releaseAll();

  std::mt19937_64 rng_;
  std::vector<Finger> fingers_;
  std::vector<HeldKey> keys_;
  std::vector<ui::LiveControl> controls_;  // kept from tap to tap
  double moodUntil_ = 0.0;
  bool driving_ = false;  // the mood of a driver: pedals and steering, few taps
  double tapRate_ = 1.0, holdRate_ = 0.5, keyRate_ = 0.5;  // a second
  std::uint64_t actions_ = 0;
};

}  // namespace monkey
