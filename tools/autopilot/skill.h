#pragma once
// A piece of what the autopilot knows how to do on some screen. Skills run each frame in a fixed
// order before the level's dialog answers and the driving; one that took the frame (it answered
// something or holds the controls) returns true and the rest wait.
#include <memory>

namespace engine {
class Engine;
}

namespace autopilot {

class Skill {
 public:
  virtual ~Skill() = default;
  virtual bool step(engine::Engine& engine) = 0;
  virtual void letGo() {}  // releases whatever it holds, when another skill takes over
};

std::unique_ptr<Skill> MakeStuntSkill();   // revive offers and their videos
std::unique_ptr<Skill> MakeMenuSkill();    // main menu and level selection
std::unique_ptr<Skill> MakeShopSkill();    // the bus shop
std::unique_ptr<Skill> MakeOnFootSkill();  // walking, boarding, the stop, the dance

}  // namespace autopilot
