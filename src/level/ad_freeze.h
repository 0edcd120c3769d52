#pragma once
// Holds the level still while a full-screen ad is on screen: the game clock stops when one comes
// up and goes on at the time scale the level had (or was given meanwhile) when it closes.
namespace game {

class AdFreeze {
 public:
  void update();   // once a frame, whatever the time scale
  void release();  // the level goes: hand back the held time scale
  bool holding() const { return holding_; }

 private:
  bool holding_ = false;
  float held_ = 1.f;
};

}  // namespace game
