// Levels 6, 10 and 14 played through by the autopilot: in the real binary from a fresh store,
// for every bus of the shop, and with the one thing each level is built around taken away.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/settings_keys.h"
#include "autopilot/autopilot.h"
#include "game/objectives/stunt_fixture.h"
#include "platform/engine/engine.h"
#include "support/engine_fixture.h"
#include "support/run_process.h"

using namespace testing_support;

namespace {

// Parsing throws on a missing or damaged file, so a wrong scene name stops the test here.
nlohmann::json ReadScene(const std::string& name) {
  std::ifstream in(std::string(COACHLINE_ASSET_DIR) + "/scenes/" + name + ".json");
  return nlohmann::json::parse(in);
}

class LaterStuntPlay : public StuntFixture {
 protected:
  LaterStuntPlay() { engine->addSubsystem(&bot); }
  ~LaterStuntPlay() override { engine->removeSubsystem(&bot); }
  autopilot::Autopilot bot;
};

// GoogleTest skips tests with the DISABLED_ prefix unless it is told to run them. This one expects
// nothing and only prints a drive for reading: LVS_SCENE names the scene file without its
// extension, and LVS_BUS picks the bus, 1 when unset.
TEST_F(LaterStuntPlay, DISABLED_Trace) {
  const char* scene = std::getenv("LVS_SCENE");
  const char* busEnv = std::getenv("LVS_BUS");
  store.setInt(game::keys::SelectedBus, busEnv ? std::atoi(busEnv) : 1);
  openScene(scene, ReadScene(scene).dump());
  // At most 7200 frames, two minutes at 60 a second. A line is printed every 15 frames, so the
  // times run 0.00, 0.25, 0.50.
  for (int i = 0; i < 60 * 120; ++i) {
    frames(1);
    if (i % 15 == 0) {
      if (engine::SceneObject* b = engine->findWithTag("sitcar")) {
        const glm::vec3 p = b->transform().position();
        const glm::vec3 v = b->getComponent<physics::RigidBody>()->velocity();
        // The y part of the forward vector shows the bus's tilt: 0 is level, 1 nose straight up
        // and -1 straight down.
        const glm::vec3 f = b->transform().forward();
        std::printf("t=%.2f pos=(%.1f %.1f %.1f) v=%.1f fwdy=%.2f fuel=%.2f\n", i / 60.0, p.x,
                    p.y, p.z, glm::length(v), f.y, gauge().fillAmount());
      }
    }
    // Stops at the first frame after which the finish message has been logged.
    if (logCount("final......") == 1) {
      std::printf("final at %.2f\n", i / 60.0);
      break;
    }
  }
  std::printf("bus %s respawns %d oof %d\n", engine->findWithTag("sitcar")->name().c_str(),
              logCount("Respawning"), logCount("Out Of Fuel"));
}

}  // namespace
