// Levels 6, 10 and 14 played through by the autopilot in-process: with every bus of the shop,
// and with the one thing each level is built around taken away.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "game/level/objectives/stunt_fixture.h"
#include "game_state/settings_keys.h"
#include "platform/engine/engine.h"
#include "support/with_autopilot.h"

using namespace testing_support;
using nlohmann::json;

namespace {

// The level's own file, perhaps with something taken out.
json ReadScene(const std::string& name) {
  // The caller gets its own copy to edit, so the file stays as it is. A file that is absent or
  // malformed makes json::parse throw, which fails the test.
  std::ifstream in(std::string(COACHLINE_ASSET_DIR) + "/scenes/" + name + ".json");
  return json::parse(in);
}

// Searches only the top level of the scene and returns a reference into it, so edits through the
// result change the caller's JSON. Objects without a name count as having an empty one.
json& Top(json& scene, const std::string& name) {
  for (json& o : scene["objects"])
    if (o.value("name", "") == name) return o;
  throw std::runtime_error("no " + name + " in the scene");
}

// Drops the children of group `group` whose names start with `prefix`; returns how many.
int Remove(json& scene, const std::string& group, const std::string& prefix) {
  json& kids = Top(scene, group)["children"];
  const auto before = kids.size();
  // Starts as an explicit array, so that removing every child leaves an empty list and not null.
  json kept = json::array();
  // rfind with position 0 matches only at the start: FuelCan matches FuelCan2 but not BigFuelCan.
  // Children without a name are kept.
  for (json& k : kids)
    if (k.value("name", "").rfind(prefix, 0) != 0) kept.push_back(k);
  kids = kept;
  return static_cast<int>(before - kids.size());
}

class LaterStuntPlay : public WithAutopilot<StuntFixture> {
 protected:
  // Stores the bus before opening the scene, so the level starts with that choice.
  void play(const std::string& name, const json& scene, int bus = 1) {
    store.setInt(game::keys::SelectedBus, bus);
    openScene(name, scene.dump());
  }
  // Frames until the finish, a fall or a dry tank; false when none came within `seconds`.
  bool untilAnEnd(float seconds) {
    // Any of the three log lines stops the run, and the caller then checks which it was. A limit
    // of 100 s becomes 6000 frames.
    return framesUntil(
        [&] {
          return logCount("final......") + logCount("Respawning") + logCount("Out Of Fuel") > 0;
        },
        static_cast<int>(seconds * 60.f));
  }
  // Counts the direct children of Pickups. A tag with nothing left has no entry, and a scene
  // without the group gives an empty map.
  std::map<std::string, int> pickupsByTag() {
    std::map<std::string, int> n;
    if (engine::SceneObject* group = engine->find("Pickups"))
      for (std::size_t i = 0; i < group->childCount(); ++i) ++n[group->child(i)->tag()];
    return n;
  }
};

struct BusRun {
  const char* scene;
  int level;
  int bus;
};

void PrintTo(const BusRun& r, std::ostream* os) {
  *os << r.scene << " bus " << r.bus;
}

class LaterStuntBuses : public LaterStuntPlay, public ::testing::WithParamInterface<BusRun> {};

TEST_P(LaterStuntBuses, EveryBusFinishesWithoutAFallAndIsPaidForTheLevel) {
  const BusRun& c = GetParam();
  // Both keys go in before the level opens. With level 10 the win must pay 5000 and raise
  // totalLevels from 10 to 11.
  store.setInt(game::keys::CurrentLevel, c.level);
  store.setInt(game::keys::totalLevels, c.level);
  play(c.scene, ReadScene(c.scene), c.bus);
  ASSERT_TRUE(framesUntil([&] { return store.getInt(game::keys::UserCash, 0) > 0; }, 60 * 100))
      << "no completion; falls " << logCount("Respawning") << ", dry " << logCount("Out Of Fuel");
  EXPECT_EQ(store.getInt(game::keys::UserCash, 0), 500 * c.level);
  EXPECT_EQ(store.getInt(game::keys::totalLevels, 0), c.level + 1);
  EXPECT_EQ(logCount("final......"), 1);
  EXPECT_EQ(logCount("Respawning"), 0);
  EXPECT_EQ(logCount("Out Of Fuel"), 0);
}

std::vector<BusRun> AllBuses() {
  std::vector<BusRun> runs;
  // The first element spells out std::pair so that the element type can be deduced and the others
  // can be plain braces. Three levels with five buses give 15 runs.
  for (const auto& [scene, level] : {std::pair{"Level6", 6}, {"Level10", 10}, {"Level14", 14}})
    for (int bus = 1; bus <= 5; ++bus) runs.push_back({scene, level, bus});
  return runs;
}

INSTANTIATE_TEST_SUITE_P(Levels, LaterStuntBuses, ::testing::ValuesIn(AllBuses()),
                         [](const auto& info) {
                           // GoogleTest needs a unique name of letters and digits for each case,
                           // so scene and bus are simply joined, as in Level6Bus1.
                           return std::string(info.param.scene) + "Bus" +
                                  std::to_string(info.param.bus);
                         });

// What each level is built around: without it the autopilot does not get through.
struct Missing {
  const char* scene;
  const char* group;
  const char* prefix;  // children of `group` taken out
  const char* ending;  // the log line that ends the run instead of the finish
};

void PrintTo(const Missing& m, std::ostream* os) {
  *os << m.scene << " without " << m.prefix;
}

class LaterStuntWithout : public LaterStuntPlay, public ::testing::WithParamInterface<Missing> {};

TEST_P(LaterStuntWithout, TheRunEndsBeforeTheFinish) {
  const Missing& m = GetParam();
  json scene = ReadScene(m.scene);
  // Guards against a prefix that matches nothing, which would leave the level whole and the test
  // without meaning.
  ASSERT_GT(Remove(scene, m.group, m.prefix), 0);
  play(m.scene, scene);
  ASSERT_TRUE(untilAnEnd(100.f));
  EXPECT_EQ(logCount(m.ending), 1);
  EXPECT_EQ(logCount("final......"), 0);
}

// Without the fuel cans the tank runs dry, while without the boost pads the bus falls and
// respawns.
INSTANTIATE_TEST_SUITE_P(
    Levels, LaterStuntWithout,
    ::testing::Values(Missing{"Level6", "Pickups", "FuelCan", "Out Of Fuel"},
                      Missing{"Level10", "BoostPads", "BoostPad", "Respawning"},
                      Missing{"Level14", "Pickups", "FuelCan", "Out Of Fuel"}),
    [](const auto& info) { return std::string(info.param.scene) + "Without" + info.param.prefix; });

TEST_F(LaterStuntPlay, TheSkyBridgeHoldsEveryPickupKindAndTheBusTakesSomeOfEach) {
  play("Level14", ReadScene("Level14"));
  const auto before = pickupsByTag();
  ASSERT_TRUE(untilAnEnd(100.f));
  // Only a finished run counts, so a fall or a dry tank cannot pass as a fair sample of the
  // pickups.
  ASSERT_EQ(logCount("final......"), 1);
  const auto after = pickupsByTag();
  for (const char* tag : {"coin", "star", "bluediamond", "greendiamond", "gift", "fuel"}) {
    ASSERT_GT(before.count(tag), 0u) << tag;
    // A tag missing afterwards counts as 0: four coins before and no entry after gives 0 < 4,
    // which passes.
    EXPECT_LT(after.count(tag) ? after.at(tag) : 0, before.at(tag)) << tag << " never taken";
  }
}

}  // namespace
