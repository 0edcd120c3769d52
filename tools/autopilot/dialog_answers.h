#pragma once
// The autopilot's answers to the level's dialogs, as a player gives them after a short look:
// the objective's OK, the next level after a win, a restart after a loss. (A revive offer is
// answered by the stunt skill.)
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/handle.h"
#include "platform/engine/object.h"

namespace engine {
class Engine;
}

namespace autopilot {

class DialogAnswers {
 public:
  explicit DialogAnswers(double thinkSeconds) : think_(thinkSeconds) {}
  void step(engine::Engine& engine);  // one frame: taps the answer of a dialog seen long enough
  bool dialogUp() const { return dialogUp_; }  // some dialog of the table is on screen

 private:
  struct Dialog {
    engine::Ref<engine::SceneObject> dialog;  // looked up once a scene, hidden ones too
    engine::Ref<engine::SceneObject> button;
    const char* name;
    double since = -1.0;  // real time it has been on screen from; -1 while not shown
  };
  void findDialogs(engine::Engine& engine);
  double think_;
  std::uint64_t scene_ = 0;
  std::vector<Dialog> dialogs_;
  bool dialogUp_ = false;
};

}  // namespace autopilot
