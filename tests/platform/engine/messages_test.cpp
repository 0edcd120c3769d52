/*
 * Sends messages by operation name to scene objects and checks who receives them and what is
 * logged. The fixture registers the behaviour types with their operations, since delivery goes by
 * the registered name, and empties the shared journal. One test covers successful delivery through
 * the recorders' journal and fields; a parameterised one covers messages that reach nobody or
 * carry an argument of the wrong type, where the log must hold the expected line or nothing.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include "support/engine_fixture.h"
#include "support/recorder.h"

using namespace testing_support;
using engine::SceneObject;
using ::testing::ElementsAre;

namespace {

// A second class with an operation of the same name, and one without it.
class Gauge : public engine::Behaviour {
 public:
  float reading = 0.f;
  void SetValue(float v) { reading = v; }
};
// Registered with no operations, so a message must pass it by without a complaint.
class Bystander : public engine::Behaviour {};

class EngineMessages : public EngineFixture {
 protected:
  EngineMessages() {
    Recorder::describe();
    engine::describeType<Gauge>("MessageGauge").op("SetValue", &Gauge::SetValue);
    engine::describeType<Bystander>("MessageBystander");
    // The journal is shared by all recorders, so entries left from before must not count in this
    // test.
    journal().clear();
  }
};

TEST_F(EngineMessages, MessageReachesEveryBehaviourWithTheOperationAndIntBecomesFloat) {
  auto& o = engine->createObject("O");
  auto& r1 = o.addComponent<Recorder>("1");
  o.addComponent<Bystander>();
  auto& g = o.addComponent<Gauge>();
  auto& r2 = o.addComponent<Recorder>("2");
  r2.setEnabled(false);
  // The integer 3 must arrive as 3.f in both classes that take a float.
  o.sendMessage("SetValue", 3, true);
  EXPECT_EQ(r1.value, 3.f);
  EXPECT_EQ(g.reading, 3.f);
  EXPECT_EQ(r2.value, 3.f) << "a switched-off behaviour still receives";
  // The gauge got the value too but writes no journal, so two entries are right.
  EXPECT_THAT(journalOf("SetValue"), ElementsAre("1:SetValue", "2:SetValue"));
  EXPECT_TRUE(logs.lines().empty());

  o.sendMessage("Say", std::string("hi"));
  EXPECT_EQ(r1.text, "hi");
  o.sendMessage("Ping");
  EXPECT_THAT(journalOf("Ping"), ElementsAre("1:Ping", "2:Ping"));
}

struct MissCase {
  const char* name;
  // Hides the object itself, which then counts as having no receiver even though its Recorder has
  // the operation.
  bool hidden;
  const char* operation;
  engine::Value arg;
  bool requireReceiver;
  const char* line;  // the one line logged, or null for none
};

// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const MissCase& c, std::ostream* os) {
  *os << c.name;
}

class EngineMessagesMiss : public EngineMessages, public ::testing::WithParamInterface<MissCase> {};

TEST_P(EngineMessagesMiss, LogsOneLineOnlyWhereItShould) {
  const MissCase& c = GetParam();
  auto& o = engine->createObject("Parent");
  // The parent is there so that the logged path, /Parent/O, shows the whole way from the root.
  auto& child = engine->createObject("O", &o);
  child.addComponent<Recorder>();
  if (c.hidden) child.setShown(false);
  child.sendMessage(c.operation, c.arg, c.requireReceiver);
  if (!c.line) {
    EXPECT_TRUE(logs.lines().empty()) << logs.lines().front();
  } else {
    EXPECT_THAT(logs.lines(), ElementsAre(c.line));
  }
  // A refused argument must stop the call itself, not just add a log line.
  EXPECT_TRUE(journalOf(c.operation).empty());
}

// FloatToInt expects its line although no receiver is required: that flag silences a missing
// receiver, not a wrong argument. 2.5 is refused rather than cut to 2.
INSTANTIATE_TEST_SUITE_P(
    Engine, EngineMessagesMiss,
    ::testing::Values(
        MissCase{"NoReceiverRequired",
                 false,
                 "Nope",
                 {},
                 true,
                 "Message Nope to /Parent/O has no receiver"},
        MissCase{"NoReceiverOptional", false, "Nope", {}, false, nullptr},
        MissCase{
            "HiddenRequired", true, "Ping", {}, true, "Message Ping to /Parent/O has no receiver"},
        MissCase{"HiddenOptional", true, "Ping", {}, false, nullptr},
        MissCase{"WrongArgument", false, "Add", engine::Value(std::string("two")), true,
                 "Message Add to /Parent/O: takes an integer, given \"two\""},
        MissCase{"FloatToInt", false, "Add", engine::Value(2.5f), false,
                 "Message Add to /Parent/O: takes an integer, given 2.500000"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
