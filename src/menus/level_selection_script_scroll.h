#pragma once
// The scrolling level map: lock markers from "totalLevels" as on the level selection; a level
// button records "CurrentLevel", shows the picture "Loading" and opens the environment screen;
// back opens the main menu. Immediate loads.
#include "platform/engine/component.h"

namespace game {

class LevelSelectionScriptScroll : public engine::Behaviour {
 public:
  void LevelButtonClicked(int level);  // `level` is 0-based; outside 0..14 is refused
  void BackButtonClicked();

  void onStart() override;
  static void describe();
};

}  // namespace game
