#pragma once
// Short hints beside the pedals, the steering and nitro, the first time the driving controls come
// up in this installation. Seen once: "settings.hintsShown" is stored the moment they show, so a
// restart of the level or of the game does not bring them back.
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace game {

class FirstDriveHints : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> hints;    // the hint labels, hidden in the scene
  engine::Ref<engine::SceneObject> control;  // a driving control: the hints come up with it
  float seconds = 8.f;                       // of game time, so a pause keeps them

  void onStart() override;
  void onFrame() override;
  static void describe();

 private:
  enum class State { Waiting, Showing, Done } state_ = State::Waiting;
  float left_ = 0.f;
};

}  // namespace game
