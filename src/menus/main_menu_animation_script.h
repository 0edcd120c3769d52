#pragma once
// The main menu's title: four pictures in turn, six seconds each, exactly one shown at a time.
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/object.h"

namespace game {

class MainMenuAnimationScript : public engine::Behaviour {
 public:
  static constexpr float kSecondsPerPicture = 6.f;
  engine::Ref<engine::SceneObject> img1, img2, img3, img4;
  int currentImg = 1;  // the picture the next step shows, 1..4

  void onStart() override;
  void playAnimation();  // shows picture `currentImg`, hides the rest, moves on (4 wraps to 1)
  static void describe();
};

}  // namespace game
