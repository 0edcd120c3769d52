#pragma once
// The level selection: lock markers over the levels above "totalLevels", a level button that
// records "CurrentLevel" and goes on to the bus shop, and back (with an interstitial) to the
// main menu; both behind the loading panel with its progress slider.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/object.h"

namespace ui {
class Slider;
}

namespace game {

class LevelSelectionScript : public engine::Behaviour {
 public:
  static constexpr int kLevels = 15;
  std::vector<engine::Ref<engine::SceneObject>> locks;  // children 0..14 of "Locks", at start
  engine::Ref<engine::SceneObject> loading;
  engine::Ref<ui::Slider> slider;  // 0..100, inside `loading`

  void LevelButtonClicked(int level);  // `level` is 0-based; outside 0..14 is refused
  void BackButtonClicked();

  void onStart() override;  // "CurrentLevel" = "totalLevels"; markers of levels 1..T hidden
  static void describe();
};

}  // namespace game
