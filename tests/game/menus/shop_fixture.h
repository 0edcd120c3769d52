#pragma once
// The real bus shop scene behind the real start scene (so the ads service is there), with empty
// stand-ins for the scenes it leads to.
#include <string>
#include <string_view>

#include "game/level/level_fixture.h"
#include "menus/bus_selection_script_new.h"

namespace testing_support {

class ShopFixture : public LevelFixture {
 protected:
  void openShop();
  game::BusSelectionScriptNew& shop();
  engine::SceneObject& at(std::string_view canvasPath);  // under /Canvas; hidden ones too
  bool up(std::string_view canvasPath) { return at(canvasPath).shownInScene(); }
  void press(std::string_view canvasPath);  // a tap through the UI's hit testing, then a frame
  std::string cashLabel();
  std::string priceLabel();
  bool busOnShow(int bus);  // its display object, and no other, is shown
  void fireReward();        // the ads service reports an earned reward
  int stored(std::string_view key) { return store.getInt(key, -1); }
};

}  // namespace testing_support
