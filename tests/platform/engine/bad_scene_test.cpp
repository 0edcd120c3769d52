// Every way a scene file can be wrong, loaded immediately and in the background: one log line
// naming the file and the place, the load fails, and the running scene carries on untouched.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <tuple>

#include "platform/engine/scene_file.h"
#include "support/engine_fixture.h"
#include "support/recorder.h"

using namespace testing_support;
using ::testing::HasSubstr;

namespace {

// How Bad.json is put on disk. Only Text, Oversized and DeepNesting write scene text; Nothing
// leaves the path empty, and Fifo makes a named pipe, where a plain open for reading would block
// until a writer came, so a reader that did not check the file type first would hang the test.
enum class Write { Text, Nothing, Oversized, DeepNesting, Fifo };

struct BadCase {
  const char* name;
  Write write;
  // Spliced into the array unparsed, so it may be broken JSON on purpose. It is an empty string in
  // the cases whose fault lies in the file itself.
  const char* objects;  // the "objects" array of Bad.json, after a well-formed first object
  // Must not be empty: the first part is also looked for in the error text that loadNow hands
  // back.
  std::vector<std::string> lineHas;  // parts of the one line logged
};

// A fine object ahead of the faulty one: its hooks must never run.
constexpr const char* kFine =
    R"({"name": "Fine", "components": [{"type": "Recorder", "label": "bad"}]})";

// Puts the faulty object second, so a loader that brought objects to life while still reading
// would already have run the hooks of the first. With an empty objects string the array ends in a
// comma and is not valid JSON either.
std::string badSceneText(const BadCase& c) {
  return std::string(R"({"scene": "Bad", "objects": [)") + kFine + ", " + c.objects + "]}";
}

// Built on the first call and shared from then on, since tests carry an index into it rather than
// a case. Names must be unique and made of letters, digits or underscores, as they become test
// names. The numbers are picked by range: 1e39 and 1e300 fit a double but not a float, whose
// largest value is about 3.4e38; 1e400 fits neither; 5000000000 is beyond a 32-bit integer, and
// 18446744073709551615 is 2^64 - 1.
const std::vector<BadCase>& cases() {
  static const std::vector<BadCase> all = {
      {"BadJson", Write::Text, R"({"name": "Bus" "tag": "x"})", {"Bad.json: bad JSON at byte"}},
      {"KeyTwice",
       Write::Text,
       R"({"name": "Bus", "tag": "x", "name": "Car"})",
       {"Bad.json: bad JSON at byte", "\"name\" appears twice"}},
      {"UnknownComponentType",
       Write::Text,
       R"({"name": "Bus", "children": [{"name": "Seat", "components": [{"type": "Nope"}]}]})",
       {"Bad.json: /Bus/Seat: unknown component type Nope"}},
      {"UnknownField",
       Write::Text,
       R"({"name": "Bus", "children": [{"name": "Seat",
           "components": [{"type": "Recorder", "nope": 1}]}]})",
       {"Bad.json: /Bus/Seat: unknown field Recorder.nope"}},
      {"UnknownObjectKey",
       Write::Text,
       R"({"name": "Bus", "colour": "red"})",
       {"Bad.json: /Bus: unknown key \"colour\""}},
      {"WrongValueType",
       Write::Text,
       R"({"name": "Bus", "children": [{"name": "Seat",
           "components": [{"type": "Recorder", "count": "three"}]}]})",
       {"Bad.json: /Bus/Seat: Recorder.count: expected an integer"}},
      {"IntegerOutOfRange",
       Write::Text,
       R"({"name": "Bus", "components": [{"type": "Recorder", "count": 18446744073709551615}]})",
       {"Bad.json: /Bus: Recorder.count: expected an integer"}},
      {"FloatOutOfRange",
       Write::Text,
       R"({"name": "Bus", "components": [{"type": "Recorder", "value": 1e300}]})",
       {"Bad.json: /Bus: Recorder.value: 1e+300 is out of range for a float"}},
      // Past a double's range the JSON library throws its own error; it must end as one line.
      {"NumberBeyondADouble",
       Write::Text,
       R"({"name": "Bus", "components": [{"type": "Recorder", "value": 1e400}]})",
       {"Bad.json: bad JSON", "1e400"}},
      {"VectorFieldOutOfRange",
       Write::Text,
       R"({"name": "Bus", "components": [{"type": "Recorder", "offset": [0, 1e300, 0]}]})",
       {"Bad.json: /Bus: Recorder.offset: 1e+300 is out of range for a float"}},
      {"ListFieldOutOfRange",
       Write::Text,
       R"({"name": "Bus", "components": [{"type": "Recorder", "weights": [1, -1e39]}]})",
       {"Bad.json: /Bus: Recorder.weights: -1e+39 is out of range for a float"}},
      {"BindingArgOutOfRange",
       Write::Text,
       R"({"name": "Bus", "components": [{"type": "Recorder",
           "onPing": [{"object": "/Fine", "call": "Recorder.SetValue", "arg": 1e39}]}]})",
       {"Bad.json: /Bus: Recorder.onPing: arg: 1e+39 is out of range for a float"}},
      {"PrefabNumberBeyondADouble",
       Write::Text,
       R"({"prefab": "huge", "name": "Bus"})",
       {"huge.json: bad JSON", "1e400"}},
      {"PrefabCopiesPastTheObjectLimit",
       Write::Text,
       R"({"prefab": "chain/p1", "name": "Bus"})",
       {"more than 200000 objects"}},
      {"SceneFileIsAFifo", Write::Fifo, "", {"cannot read", "Bad.json: not a regular file"}},
      {"WrongObjectValueType",
       Write::Text,
       R"({"name": "Bus", "position": [1, 2]})",
       {"Bad.json: /Bus: position: expected an array of 3 numbers"}},
      {"DanglingObjectReference",
       Write::Text,
       R"({"name": "Bus", "children": [{"name": "Seat",
           "components": [{"type": "Recorder", "other": "/Bus/Nowhere"}]}]})",
       {"Bad.json: /Bus/Seat: Recorder.other: no object /Bus/Nowhere"}},
      {"DanglingComponentReference",
       Write::Text,
       R"({"name": "Bus", "components": [{"type": "Recorder", "peer": "/Fine/Child"}]})",
       {"Bad.json: /Bus: Recorder.peer: no object /Fine/Child"}},
      {"ReferenceToObjectWithoutTheComponent",
       Write::Text,
       R"({"name": "Bus", "children": [{"name": "Seat"}],
           "components": [{"type": "Recorder", "peer": "/Bus/Seat"}]})",
       {"Bad.json: /Bus: Recorder.peer: /Bus/Seat has no Recorder component"}},
      {"UnknownOperationInBinding",
       Write::Text,
       R"({"name": "Bus", "components": [{"type": "Recorder",
           "onPing": [{"object": "/Fine", "call": "Recorder.Nope"}]}]})",
       {"Bad.json: /Bus: Recorder.onPing: Recorder has no operation Nope"}},
      {"BindingArgOfTheWrongType",
       Write::Text,
       R"({"name": "Bus", "components": [{"type": "Recorder",
           "onPing": [{"object": "/Fine", "call": "Recorder.Add", "arg": "x"}]}]})",
       {"Bad.json: /Bus: Recorder.onPing: Recorder.Add does not take the arg \"x\""}},
      {"BindingArgBeyondAnInteger",
       Write::Text,
       R"({"name": "Bus", "components": [{"type": "Recorder",
           "onPing": [{"object": "/Fine", "call": "Recorder.Add", "arg": 5000000000}]}]})",
       {"Bad.json: /Bus: Recorder.onPing: Recorder.Add does not take the arg 5000000000"}},
      {"BindingToAMissingObject",
       Write::Text,
       R"({"name": "Bus", "components": [{"type": "Recorder",
           "onPing": [{"object": "/Gone", "call": "Recorder.Ping"}]}]})",
       {"Bad.json: /Bus: Recorder.onPing: no object /Gone"}},
      {"NestedTooDeep", Write::DeepNesting, "", {"Bad.json: nested deeper than 64 levels"}},
      {"Oversized", Write::Oversized, "", {"Bad.json: larger than the 16777216 bytes"}},
      {"PrefabIncludesItself",
       Write::Text,
       R"({"prefab": "loop", "name": "Bus"})",
       {"loop.json: /Loop/Loop", "include itself"}},
      {"MissingPrefab",
       Write::Text,
       R"({"prefab": "nowhere", "name": "Bus"})",
       {"Bad.json: /Bus: prefab \"nowhere\"", "nowhere.json"}},
      {"OverrideOfAMissingChild",
       Write::Text,
       R"({"prefab": "seat", "name": "Bus", "overrides": {"Armrest": {"shown": false}}})",
       {"Bad.json: /Bus: overrides: the prefab has no object \"Armrest\""}},
      {"OverrideOfAMissingComponent",
       Write::Text,
       R"({"prefab": "seat", "name": "Bus",
           "overrides": {"Cushion": {"Recorder": {"count": 1}}}})",
       {"Bad.json: /Bus/Cushion: overrides: the object has no component Recorder"}},
      {"MissingSceneFile", Write::Nothing, "", {"cannot read", "Bad.json"}},
  };
  return all;
}

enum class Mode { Immediate, Background, Now };
const char* modeName(Mode m) {
  return m == Mode::Immediate ? "Immediate" : m == Mode::Background ? "Background" : "Now";
}
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Mode;
// failure messages then show the mode's name instead of its raw bytes.
void PrintTo(Mode m, std::ostream* os) {
  *os << modeName(m);
}

// The parameter pairs an index into cases() with the way of loading, so one test body covers each
// fault along each path.
class EngineBadScene : public EngineFixture,
                       public ::testing::WithParamInterface<std::tuple<std::size_t, Mode>> {
 protected:
  EngineBadScene() {
    Recorder::describe();
    // The journal is not a member of the fixture, so entries left by an earlier test in the same
    // process have to go before the search for "bad:" entries means anything.
    journal().clear();
  }
  const BadCase& badCase() const { return cases()[std::get<0>(GetParam())]; }

  void writeBadScene() {
    const BadCase& c = badCase();
    const auto file = dir / "scenes" / "Bad.json";
    switch (c.write) {
      case Write::Nothing:
        break;
      case Write::Text:
        writeScene("Bad", badSceneText(c));
        break;
      case Write::Oversized:
        writeScene("Bad", badSceneText(c));
        // One byte past the limit, 16777217 in all, is the smallest file that must be refused. The
        // text at its head is not valid JSON, so the expected message about the size also shows
        // that the size is checked before the text is parsed.
        std::filesystem::resize_file(file, engine::kMaxSceneFileBytes + 1);  // sparse: quick
        break;
      case Write::Fifo:
        // mkfifo fails if the path exists, so nothing may have written Bad.json in this folder
        // before.
        ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
        break;
      case Write::DeepNesting: {
        // The 100 brackets are balanced, so the text is well-formed and depth is what has to stop
        // it. The key x is unknown as well, which means the depth check must come before keys are
        // looked at for the expected message to appear.
        std::string deep(100, '[');
        deep += std::string(100, ']');
        writeScene("Bad", R"({"scene": "Bad", "objects": [{"name": "Bus", "x": )" + deep + "}]}");
        break;
      }
    }
  }
};

// Index 0 with Mode::Background gives "BadJson_Background". The name comes from the case and not
// from its position, so inserting a case leaves the other test names as they were.
std::string caseName(std::size_t index, Mode mode) {
  return std::string(cases()[index].name) + "_" + modeName(mode);
}

// Sets up a running scene, lets the bad one fail in the chosen mode, then checks the log, the
// scene and the journal. The prefabs are written for all cases, though just a few refer to them,
// so the parameter alone decides which fault is met.
TEST_P(EngineBadScene, OneLineLoadFailsAndTheRunningSceneCarriesOn) {
  const BadCase& c = badCase();
  writeScene("Good", R"({"scene": "Good", "objects": [
    {"name": "Keeper", "components": [{"type": "Recorder", "label": "good"}],
     "children": [{"name": "Child"}]}]})");
  // The root is named Loop and its child is the same prefab again, which is why the expected place
  // is /Loop/Loop, the first repeat.
  writePrefab("loop", R"({"prefab": "loop", "root": {"name": "Loop",
    "children": [{"prefab": "loop"}]}})");
  // Has a Cushion without components and no Armrest, which is what the two override cases rely on.
  writePrefab("seat", R"({"prefab": "seat", "root": {"name": "Seat",
    "children": [{"name": "Cushion"}]}})");
  writePrefab("huge", R"({"prefab": "huge", "root": {"name": "H", "position": [0, 1e400, 0]}})");
  // Eight prefabs, each ten copies of the next: 10^8 objects if nothing stopped it.
  for (int i = 1; i <= 8; ++i) {
    // The test i < 8 leaves the last prefab without children, so the chain ends and is no cycle:
    // it has to be stopped by the object limit and not by the check for a prefab that includes
    // itself. For i = 1 the list runs from C0 to C9, all copies of chain/p2.
    std::string kids;
    for (int k = 0; k < 10 && i < 8; ++k)
      kids += std::string(k ? ", " : "") + R"({"prefab": "chain/p)" + std::to_string(i + 1) +
              R"(", "name": "C)" + std::to_string(k) + "\"}";
    writePrefab("chain/p" + std::to_string(i), R"({"prefab": "p", "root": {"name": "P",
      "children": [)" + kids + "]}}");
  }
  writeBadScene();
  ASSERT_TRUE(engine->scenes().loadNow("Good"));
  // Gets the good scene past its created and start hooks first, so the counter set below sees
  // plain frames.
  frames(2);
  auto* good = engine->find("Keeper")->getComponent<Recorder>();
  int goodFrames = 0;
  good->atFrame = [&](Recorder&) { ++goodFrames; };
  // From here on the log may hold nothing but what the bad load writes, as the count of exactly
  // one line below depends on it.
  logs.clear();

  switch (std::get<1>(GetParam())) {
    case Mode::Immediate:
      engine->scenes().load("Bad");
      // One frame after the request, so the load has been dealt with before the checks.
      frames(1);
      break;
    case Mode::Background: {
      engine->scenes().setWaitForWorkers(true);
      auto load = engine->scenes().loadInBackground("Bad");
      // A failed load must also report that it is done, or waiting on isDone would run out here.
      ASSERT_TRUE(framesUntil([&] { return load->isDone(); }));
      EXPECT_TRUE(load->failed());
      break;
    }
    case Mode::Now: {
      std::string error;
      EXPECT_FALSE(engine->scenes().loadNow("Bad", &error));
      // The caller gets the reason as text, and the checks below still ask for one logged line, so
      // handing back the error does not replace the log.
      EXPECT_THAT(error, HasSubstr(c.lineHas.front()));
      break;
    }
  }
  // Gives a late second log line or a stray hook the chance to show up, and gives the good scene
  // the two frames that goodFrames is checked for.
  frames(2);

  const auto lines = logs.lines();
  ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
  EXPECT_THAT(lines[0], ::testing::StartsWith("Scene load failed: "));
  for (const std::string& part : c.lineHas) EXPECT_THAT(lines[0], HasSubstr(part));
  // A message passed on from the JSON library could carry a line break, which would split one
  // entry into several in the log.
  EXPECT_EQ(lines[0].find('\n'), std::string::npos);

  EXPECT_EQ(engine->scenes().activeName(), "Good");
  ASSERT_EQ(engine->sceneRoots().size(), 1u);
  // Compares addresses: a scene thrown away and loaded again would have an object of the same name
  // but would not be untouched.
  EXPECT_EQ(engine->find("Keeper"), &good->object());
  EXPECT_NE(engine->find("/Keeper/Child"), nullptr);
  EXPECT_GE(goodFrames, 2) << "the running scene still steps";
  // Searching backwards from position 0 can match at the start alone, so this is a prefix test.
  // Entries begin with the Recorder's label, which is "bad" in the object ahead of the faulty one
  // and "good" in the running scene.
  for (const std::string& e : journal())
    EXPECT_NE(e.rfind("bad:", 0), 0u) << "a hook of the failed scene ran: " << e;
}

// The range follows cases().size(), so a new entry in the table is run in all three modes without
// a change here.
INSTANTIATE_TEST_SUITE_P(
    Engine, EngineBadScene,
    ::testing::Combine(::testing::Range<std::size_t>(0, cases().size()),
                       ::testing::Values(Mode::Immediate, Mode::Background, Mode::Now)),
    [](const auto& info) { return caseName(std::get<0>(info.param), std::get<1>(info.param)); });

// The reader alone: text that is fine apart from its depth passes up to the limit.
TEST(EngineSceneText, NestingUpToTheLimitIsNotTheProblem) {
  // The brackets sit inside an object, an array and another object, so 40 levels make 43 in all
  // and 80 make 83, well to either side of 64.
  auto nested = [](int levels) {
    return std::string(R"({"scene": "S", "objects": [{"name": "A", "x": )") +
           std::string(levels, '[') + std::string(levels, ']') + "}]}";
  };
  engine::SceneDesc desc;
  std::string error;
  EXPECT_FALSE(engine::parseSceneText(nested(40), "S.json", {}, &desc, &error));
  EXPECT_THAT(error, HasSubstr("unknown key \"x\"")) << "the depth was accepted";
  EXPECT_FALSE(engine::parseSceneText(nested(80), "S.json", {}, &desc, &error));
  EXPECT_THAT(error, HasSubstr("nested deeper than 64 levels"));

  const std::string brackets(100, '[');
  // The name holds an escaped quote followed by 100 opening brackets. A depth count that took the
  // \" for the end of the text would see those brackets as nesting and refuse a valid scene.
  EXPECT_TRUE(
      engine::parseSceneText(R"({"objects": [{"name": "A\")" + brackets + R"(", "tag": "{{{"}]})",
                             "S.json", {}, &desc, &error))
      << "brackets inside texts are not nesting: " << error;
  EXPECT_EQ(desc.objects.at(0).name, "A\"" + brackets);
}

}  // namespace
