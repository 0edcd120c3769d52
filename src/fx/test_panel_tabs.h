#pragma once
// The developer scene's tab bar: its test panels draw over the same screen area, so one shows
// at a time.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/object.h"

namespace game {

class TestPanelTabs : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::SceneObject>> panels;

  void Show(int index);  // shows panel `index`, hides the others; out of range: logged, no change
  static void describe();
};

}  // namespace game
