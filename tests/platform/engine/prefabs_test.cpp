/*
 * Writes prefab and scene files, loads them, and checks the objects that come out. Instances are
 * made directly by instantiate() or through a scene that names the prefab and may override its
 * fields; either way a path in the prefab file is resolved inside its own instance. Bad files must
 * give null, one log line and no leftover objects. The last two tests use the scene parser without
 * the fixture's engine, to check how often a prefab file is read and that an edit between loads is
 * noticed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "platform/engine/scene_file.h"
#include "support/engine_fixture.h"
#include "support/recorder.h"

using namespace testing_support;
using engine::SceneObject;
using ::testing::ElementsAre;

namespace {

// A coach: its root knows its own door through a prefab-internal reference, the door knows the
// root through "/".
constexpr const char* kCoach = R"({"prefab": "coach", "root": {
  "name": "Coach", "components": [{"type": "Recorder", "label": "coach", "other": "/Door",
                                   "peer": "/Door"}],
  "children": [
    {"name": "Door", "components": [{"type": "Recorder", "label": "door", "other": "/"}]},
    {"name": "Lamp", "shown": false, "components": [{"type": "Recorder", "label": "lamp"}]}]}})";

class EnginePrefabs : public EngineFixture {
 protected:
  // The types must be described before a file that names "Recorder" is loaded.
  EnginePrefabs() {
    Recorder::describe();
    journal().clear();
    writePrefab("vehicles/coach", kCoach);
  }
  // Dereferences the lookup unchecked, so the object must hold a Recorder that is not being
  // destroyed.
  static Recorder& rec(SceneObject& o) { return *o.getComponent<Recorder>(); }
};

TEST_F(EnginePrefabs, InstantiateRunsHooksAtOnceAndResolvesReferencesInsideTheInstance) {
  // Two instances are made so that a reference crossing from one to the other would show up in the
  // loop below.
  SceneObject* a = engine::instantiate("vehicles/coach");
  SceneObject* b = engine::instantiate("vehicles/coach");
  ASSERT_NE(a, nullptr) << logs.lines().front();
  ASSERT_NE(b, nullptr);
  // Each object runs both its hooks before its child starts, and the first instance finishes
  // before the second begins.
  EXPECT_THAT(journal(),
              ElementsAre("coach:created", "coach:enabled", "door:created", "door:enabled",
                          "coach:created", "coach:enabled", "door:created", "door:enabled"))
      << "hooks ran inside instantiate, the hidden lamp waits";
  for (SceneObject* o : {a, b}) {
    SceneObject* door = o->findChild("Door");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(rec(*o).other.get(), door) << "each instance's references stay inside it";
    EXPECT_EQ(rec(*o).peer.get(), &rec(*door));
    EXPECT_EQ(rec(*door).other.get(), o);
  }
  EXPECT_TRUE(logs.lines().empty());
}

TEST_F(EnginePrefabs, InstantiateUnderAParentAtTheGivenSiblingIndex) {
  auto& depot = engine->createObject("Depot");
  engine->createObject("A", &depot);
  engine->createObject("B", &depot);
  // The children go from A, B to A, Coach, B. The next call names no index and appends, and the
  // last one, with index 0, pushes the rest along, giving Coach, A, Coach, B, Coach.
  SceneObject* first = engine::instantiate("vehicles/coach", &depot, 1);
  SceneObject* last = engine::instantiate("vehicles/coach", &depot);
  SceneObject* start = engine::instantiate("vehicles/coach", &depot, 0);
  ASSERT_TRUE(first && last && start);
  std::vector<std::string> order;
  for (std::size_t i = 0; i < depot.childCount(); ++i) order.push_back(depot.child(i)->name());
  EXPECT_THAT(order, ElementsAre("Coach", "A", "Coach", "B", "Coach"));
  EXPECT_EQ(depot.child(0), start);
  EXPECT_EQ(depot.child(2), first);
  EXPECT_EQ(depot.child(4), last);
  EXPECT_EQ(first->path(), "/Depot/Coach");
}

TEST_F(EnginePrefabs, UnderAHiddenParentHooksWaitUntilShown) {
  auto& depot = engine->createObject("Depot");
  depot.setShown(false);
  ASSERT_NE(engine::instantiate("vehicles/coach", &depot), nullptr);
  EXPECT_TRUE(journal().empty());
  depot.setShown(true);
  // The lamp is still missing: showing the depot does not lift the lamp's own hidden flag.
  EXPECT_THAT(journalOf("created"), ElementsAre("coach:created", "door:created"));
}

TEST_F(EnginePrefabs, SceneInstancesTakeOverridesAndKeepTheirOwnReferences) {
  // The keys under "overrides" are paths inside the instance, and the empty one means its root.
  // Within each, a component is addressed by its type, next to fields of the object itself such as
  // "shown".
  writeScene("S", R"({"objects": [
    {"name": "Garage", "components": [{"type": "Recorder", "label": "garage"}]},
    {"prefab": "vehicles/coach", "name": "Coach1", "position": [5, 0, 0],
     "overrides": {"": {"Recorder": {"label": "c1", "count": 3, "other": "/Garage"}},
                   "Lamp": {"shown": true, "Recorder": {"label": "lamp1", "enabled": false}}}},
    {"prefab": "vehicles/coach", "name": "Coach2"}]})");
  ASSERT_TRUE(engine->scenes().loadNow("S")) << logs.lines().front();
  SceneObject* c1 = engine->find("Coach1");
  SceneObject* c2 = engine->find("Coach2");
  ASSERT_TRUE(c1 && c2);
  EXPECT_EQ(c1->transform().localPosition, glm::vec3(5, 0, 0));
  EXPECT_EQ(rec(*c1).label, "c1");
  EXPECT_EQ(rec(*c1).count, 3);
  EXPECT_EQ(rec(*c1).other.get(), engine->find("Garage")) << "override paths start at the scene";
  // The override replaced "other" but not "peer", which therefore keeps the prefab's meaning and
  // points at this instance's own door.
  EXPECT_EQ(rec(*c1).peer.get(), &rec(*c1->findChild("Door")));
  SceneObject* lamp = c1->findChild("Lamp");
  EXPECT_TRUE(lamp->shownInScene());
  EXPECT_FALSE(rec(*lamp).enabled());
  EXPECT_EQ(rec(*lamp).label, "lamp1");

  EXPECT_EQ(rec(*c2).label, "coach") << "the other instance is untouched";
  EXPECT_EQ(rec(*c2).other.get(), c2->findChild("Door"));
  EXPECT_EQ(rec(*c2->findChild("Door")).other.get(), c2);
  EXPECT_FALSE(c2->findChild("Lamp")->shownSelf());
}

TEST_F(EnginePrefabs, PrefabsNestInsidePrefabs) {
  // The outer file reaches into the nested instance with "/Lead/Door", while the coach's own
  // "/Door" must still start at the coach and not at the convoy.
  writePrefab("convoy", R"({"prefab": "convoy", "root": {"name": "Convoy",
    "components": [{"type": "Recorder", "label": "convoy", "other": "/Lead/Door"}],
    "children": [{"prefab": "vehicles/coach", "name": "Lead"}]}})");
  SceneObject* convoy = engine::instantiate("convoy");
  ASSERT_NE(convoy, nullptr) << logs.lines().front();
  SceneObject* lead = convoy->findChild("Lead");
  ASSERT_NE(lead, nullptr);
  EXPECT_EQ(rec(*convoy).other.get(), lead->findChild("Door"));
  EXPECT_EQ(rec(*lead).other.get(), lead->findChild("Door"));
  EXPECT_EQ(rec(*lead->findChild("Door")).other.get(), lead);
}

struct BadPrefab {
  const char* name;
  const char* file;     // written as prefabs/bad.json, null for none
  const char* logText;  // part of the one line logged
};

void PrintTo(const BadPrefab& c, std::ostream* os) {
  *os << c.name;
}

class EnginePrefabsBad : public EnginePrefabs, public ::testing::WithParamInterface<BadPrefab> {};

TEST_P(EnginePrefabsBad, GivesNullAndOneLine) {
  const BadPrefab& c = GetParam();
  if (c.file) writePrefab("bad", c.file);
  // A parent is passed so that a half-built instance left under it would be caught, as would one
  // left among the roots.
  auto& parent = engine->createObject("Parent");
  EXPECT_EQ(engine::instantiate("bad", &parent), nullptr);
  ASSERT_EQ(logs.lines().size(), 1u);
  EXPECT_THAT(logs.lines()[0], ::testing::HasSubstr("bad.json"));
  EXPECT_THAT(logs.lines()[0], ::testing::HasSubstr(c.logText));
  EXPECT_EQ(parent.childCount(), 0u);
  // The one root is Parent.
  EXPECT_EQ(engine->sceneRoots().size(), 1u);
}

// The faults come at different depths: no file, text that is not JSON, JSON without a root, a
// prefab that contains itself, and a reference to an object that does not exist. The last spoils
// the whole instance, and its message gives the path from the prefab's root.
INSTANTIATE_TEST_SUITE_P(
    Engine, EnginePrefabsBad,
    ::testing::Values(BadPrefab{"Missing", nullptr, "cannot read"},
                      BadPrefab{"BadJson", R"({"prefab": "bad", "root": {)", "bad JSON"},
                      BadPrefab{"NoRoot", R"({"prefab": "bad"})", "a prefab file holds"},
                      BadPrefab{"IncludesItself", R"({"prefab": "bad", "root": {"name": "X",
                    "children": [{"prefab": "bad"}]}})",
                                "include itself"},
                      BadPrefab{"DanglingReference", R"({"prefab": "bad", "root": {"name": "X",
                    "components": [{"type": "Recorder", "other": "/Nope"}]}})",
                                "/X: Recorder.other: no object /Nope"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Linux counts the bytes this process has asked for through read calls in the rchar line, so the
// difference of two calls shows what was read between them. Gives 0 when no such line can be read.
std::uint64_t bytesReadSoFar() {
  std::ifstream io("/proc/self/io");
  std::string key;
  std::uint64_t value = 0;
  while (io >> key >> value)
    if (key == "rchar:") return value;
  return 0;
}

// A level with a hundred lamp posts reads the lamp post's file once, not a hundred times.
TEST(EnginePrefabFiles, EachPrefabFileIsReadOncePerLoad) {
  Recorder::describe();
  auto dir = makeTempDir("prefab-once");
  std::filesystem::create_directories(dir / "props");
  // JSON allows spaces after the value, so they make the file large without changing what it
  // means.
  std::string padding(20000, ' ');
  std::ofstream(dir / "props" / "lamp.json")
      << R"({"prefab": "lamp", "root": {"name": "Lamp", "children": [{"name": "Bulb"}]}})"
      << padding;
  std::string objects;
  for (int i = 0; i < 100; ++i)
    objects += std::string(i ? ", " : "") + R"({"prefab": "props/lamp", "name": "L)" +
               std::to_string(i) + "\"}";
  const std::string scene = R"({"scene": "Street", "objects": [)" + objects + "]}";
  engine::SceneDesc desc;
  std::string error;
  const std::uint64_t before = bytesReadSoFar();
  ASSERT_TRUE(engine::parseSceneText(scene, "Street.json", {dir, nullptr}, &desc, &error)) << error;
  const std::uint64_t read = bytesReadSoFar() - before;
  // Each of the 100 instances yields two objects, the lamp and its bulb.
  EXPECT_EQ(desc.objects.size(), 200u);
  // The limit is 100000 bytes. One read of the file takes little over 20000, which leaves room for
  // the counter's own reads, while a hundred would take over two million.
  EXPECT_LT(read, 5u * padding.size()) << "bytes read for 100 instances of one prefab";
  std::filesystem::remove_all(dir);
}

// Prefab parses are kept from load to load; a file edited between loads, even to the same length,
// or broken, is what the next load sees.
TEST(EnginePrefabFiles, ALoadSeesThePrefabFileAsItIsNow) {
  auto dir = makeTempDir("prefab-edited");
  const std::string scene = R"({"scene": "Street", "objects": [{"prefab": "lamp", "name": "L"}]})";
  // The stream is a temporary, closed at the end of the statement, so the file is complete before
  // the load that follows.
  auto lampNamed = [&](const std::string& child) {
    std::ofstream(dir / "lamp.json")
        << R"({"prefab": "lamp", "root": {"name": "Lamp", "children": [{"name": ")" << child
        << R"("}]}})";
  };
  struct Load {
    const char* what;
    std::function<void()> edit;
    // The child's name if the load succeeds, otherwise a part of the error.
    std::string childOrError;
  };
  // The order matters. "Bulb" and "Wick" have four letters each, so the file's size does not give
  // the edit away. The broken file must fail rather than fall back on the parse kept before it,
  // and the mended one must load again.
  const std::vector<Load> loads = {
      {"first", [&] { lampNamed("Bulb"); }, "Bulb"},
      {"unchanged", [] {}, "Bulb"},
      {"same length", [&] { lampNamed("Wick"); }, "Wick"},
      {"broken", [&] { std::ofstream(dir / "lamp.json") << "{"; }, "bad JSON"},
      {"mended", [&] { lampNamed("Bulb"); }, "Bulb"},
  };
  for (const Load& load : loads) {
    load.edit();
    engine::SceneDesc desc;
    std::string error;
    if (engine::parseSceneText(scene, "Street.json", {dir, nullptr}, &desc, &error)) {
      // The instance L comes first and its child second, so index 1 holds the name that the edit
      // changed.
      ASSERT_EQ(desc.objects.size(), 2u) << load.what;
      EXPECT_EQ(desc.objects[1].name, load.childOrError) << load.what;
    } else {
      EXPECT_THAT(error, ::testing::HasSubstr(load.childOrError)) << load.what;
    }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
