/*
 * Builds the stunt scene as JSON from the positions in the header and supplies the helpers that
 * tests drive it with. StuntLevel() joins the road, bus, pickups, gates, finish and fall volume
 * with the sensor text and the HUD, and both open functions load the result and answer the
 * objective. The progress values shared between scenes are cleared when the fixture is built and
 * again when it is destroyed, so one test's run does not leak into the next.
 */
#include "game/level/objectives/stunt_fixture.h"

#include <glm/gtc/quaternion.hpp>

#include "game_state/settings_keys.h"
#include "platform/engine/engine.h"
#include "support/level_sounds.h"

namespace testing_support {
namespace {

// std::to_string writes six decimals, so 20 becomes 20.000000, which is valid as a JSON number.
std::string Num(float v) {
  return std::to_string(v);
}

// The particle paths given to GetPoints point at the sensor's own children, so the names passed to
// fx() below must match them exactly.
std::string Sensor() {
  auto fx = [](const char* name) {
    return std::string(R"({ "name": ")") + name +
           R"(", "shown": false, "components": [ { "type": "ParticleSystem", "burst": 20,
               "rate": 0 } ] })";
  };
  return R"({ "name": "PlayerSensor", "tag": "Player", "components": [
      { "type": "BoxCollider", "enabled": false, "size": [2.4, 2.3, 11.2], "center": [0, 0.5, 0] },
      { "type": "AudioSource" },
      { "type": "GetPoints", "fuelimage": "/HUD/HUDCanvas/FuelBar/Fill:Image",
        "goodparticle": "/PlayerSensor/GiftFx:ParticleSystem",
        "perfectparticle": "/PlayerSensor/FuelFx:ParticleSystem",
        "coinparticle": "/PlayerSensor/CoinFx:ParticleSystem",
        "congrates": "/PlayerSensor/CongratsFx:ParticleSystem",
        "loseparticle": "/PlayerSensor/LoseFx:ParticleSystem" } ],
    "children": [ )" +
         fx("GiftFx") + "," + fx("FuelFx") + "," + fx("CoinFx") + "," + fx("CongratsFx") + "," +
         fx("LoseFx") + " ] }";
}

}  // namespace

std::string StuntLevel() {
  std::string gates;
  // The first gate is left visible and the later ones are hidden. For i = 1 the text is a comma,
  // then Gate2 at z = 40 with shown false.
  for (int i = 0; i < 3; ++i) {
    if (i) gates += ",";
    gates += R"({ "prefab": "track/gate", "name": "Gate)" + std::to_string(i + 1) +
             R"(", "position": [0, 0, )" + Num(kGateZ[i]) + "]" + (i ? R"(, "shown": false)" : "") +
             " }";
  }
  // The road is 140 m long about z = 50, so it runs from -20 to 120 and carries the finish at 110.
  // Its top is at y = 0.
  return R"({ "scene": "Stunt", "objects": [
    { "name": "Main Camera", "position": [0, 6, -14],
      "components": [ { "type": "Camera" }, { "type": "FollowCamera" } ] },
    { "name": "Road", "position": [0, -0.5, 50],
      "components": [ { "type": "BoxCollider", "size": [14, 1, 140] } ] },
    { "name": "Cars", "tag": "Cars", "components": [ { "type": "VehicleManager" } ],
      "children": [ { "prefab": "buses/bus1", "name": "Bus1", "position": [0, 1.7, 0] } ] },
    )" + Sensor() +
         R"(,
    { "prefab": "pickups/gift", "name": "Gift", "position": [0, 1.5, )" +
         Num(kGiftZ) + R"(], "rotation": [0, 90, 0] },
    { "prefab": "pickups/fuel_can", "name": "FuelCan", "position": [0, 1.5, )" +
         Num(kFuelZ) + R"(], "rotation": [0, -90, 0] },
    { "name": "checkpoints", "children": [ )" +
         gates + R"( ] },
    { "prefab": "track/finish", "name": "Finish", "position": [0, 0, )" +
         Num(kFinishZ) + R"(] },
    { "prefab": "track/fall_volume", "name": "FallVolume", "position": [0, -20, 0] },
    )" + LevelSounds() +
         R"(,
    { "prefab": "hud/level_hud", "name": "HUD" } ] })";
}

namespace {
// These values outlive a scene. The lives are not among them, because loading a level sets those
// itself.
void ClearStuntState() {
  game::StuntFailScriptShared::isRevived = false;
  game::StuntFinalPositionShared::isOver = false;
  game::CheckPointScriptShared::checkpointcount = 0;
  game::TimeTrialScriptShared::currenttime = 0.f;
}
}  // namespace

StuntFixture::StuntFixture() {
  ClearStuntState();
}

StuntFixture::~StuntFixture() {
  ClearStuntState();
}

void StuntFixture::open() {
  openScene("Stunt", StuntLevel());
  pressOk();
  frames(2);
}

void StuntFixture::openWithAds() {
  openSceneWithAds("Stunt", StuntLevel());
  // Run before the objective is answered, so the video is ready by the time a test can fall.
  frames(60);  // the rewarded video loads
  pressOk();
  frames(2);
}

// Found by tag, not name, and the tag is not set in the scene text above, so it has to come from
// the bus prefab. Throws when there is no bus, which fails the test with a message instead of a
// null dereference.
engine::SceneObject& StuntFixture::bus() {
  engine::SceneObject* b = engine->findWithTag("sitcar");
  if (!b) throw std::runtime_error("no bus");
  return *b;
}

// The heading turns about the vertical, with 0 facing along the road. The three frames give
// physics time to report any trigger the bus now stands in, so callers can check the outcome
// straight away.
void StuntFixture::placeBus(glm::vec3 position, float headingDegrees) {
  body().setPose(position, glm::angleAxis(glm::radians(headingDegrees), glm::vec3(0, 1, 0)));
  frames(3);
}

engine::SceneObject& StuntFixture::gates() {
  engine::SceneObject* g = engine->find("checkpoints");
  if (!g) throw std::runtime_error("no gate group");
  return *g;
}

ui::Image& StuntFixture::gauge() {
  return *hud("HUDCanvas/FuelBar/Fill").getComponent<ui::Image>();
}

}  // namespace testing_support
