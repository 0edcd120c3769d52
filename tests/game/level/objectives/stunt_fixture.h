#pragma once
// A small stunt level around the real bus, HUD and track prefabs: a straight road with a gift, a
// fuel can and three gates on it, the finish at its end and a fall volume beneath, and the
// pickup handler riding on the bus. The bus is moved by hand to where a test needs it.
#include <string>

#include "game/level/level_fixture.h"
#include "game_state/shared_values.h"
#include "level/objectives/check_point_script.h"
#include "level/objectives/get_points.h"
#include "platform/physics/rigid_body.h"

namespace testing_support {

// Where things lie along the road (z, metres); the road runs along +Z from the bus at 0.
inline constexpr float kGateZ[] = {20.f, 40.f, 60.f};
inline constexpr float kGiftZ = 30.f;
inline constexpr float kFuelZ = 50.f;
inline constexpr float kFinishZ = 110.f;

std::string StuntLevel();

class StuntFixture : public LevelFixture {
 protected:
  StuntFixture();
  ~StuntFixture() override;

  void open();         // the level, its objective answered
  void openWithAds();  // the same behind the ads service, as from the menus
  engine::SceneObject& bus();
  physics::RigidBody& body() { return *bus().getComponent<physics::RigidBody>(); }
  void placeBus(glm::vec3 position, float headingDegrees = 0.f);  // and let physics see it
  void dropIntoFallVolume() { placeBus({0.f, -18.f, 40.f}); }
  void settle(float seconds) { frames(static_cast<int>(seconds * 60.f)); }
  engine::SceneObject& gates();
  engine::SceneObject* revive() { return gameplay().reviveDialog.get(); }
  ui::Image& gauge();
};

}  // namespace testing_support
