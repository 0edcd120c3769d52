/*
 * Cycles four pictures on a repeating timer: onStart resets the number and starts the timer, and
 * each tick shows one picture and advances the number.
 */
#include "menus/main_menu_animation_script.h"

#include "game_state/scene_lookups.h"
#include "platform/engine/time.h"
#include "platform/engine/type_registry.h"

namespace game {

void MainMenuAnimationScript::onStart() {
  engine::Time::setTimeScale(1.f);
  currentImg = 1;
  // The delay of 0 brings up the first picture without a six-second wait. The method is given by
  // name, as registered in describe.
  invokeRepeating("playAnimation", 0.f, kSecondsPerPicture);
}

void MainMenuAnimationScript::playAnimation() {
  const engine::Ref<engine::SceneObject>* pictures[] = {&img1, &img2, &img3, &img4};
  for (auto* p : pictures) SetShown(*p, false);
  if (currentImg >= 1 && currentImg <= 4) SetShown(*pictures[currentImg - 1], true);
  // A number outside 1 to 4 shows no picture for one step, then returns to 1.
  currentImg = currentImg >= 1 && currentImg < 4 ? currentImg + 1 : 1;
}

void MainMenuAnimationScript::describe() {
  engine::describeType<MainMenuAnimationScript>("MainMenuAnimationScript")
      .field("img1", &MainMenuAnimationScript::img1)
      .field("img2", &MainMenuAnimationScript::img2)
      .field("img3", &MainMenuAnimationScript::img3)
      .field("img4", &MainMenuAnimationScript::img4)
      .field("currentImg", &MainMenuAnimationScript::currentImg)
      .op("playAnimation", &MainMenuAnimationScript::playAnimation);
}

}  // namespace game
