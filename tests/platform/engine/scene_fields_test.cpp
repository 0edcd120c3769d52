/*
 * Loads scenes from JSON text and checks what reaches the live components: plain values, vectors,
 * rotations, lists, references and event bindings. FieldBox supplies the members and its
 * describe() ties them to JSON keys; the fixture registers it and Recorder before a test writes
 * and loads a scene. References are given as object paths and must end up pointing at live
 * objects, whether those are hidden, come later in the text or survived from before the load.
 * Event calls are followed through the shared journal, to which Recorder operations and the test's
 * own listeners both add.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/epsilon.hpp>

#include "support/engine_fixture.h"
#include "support/recorder.h"

using namespace testing_support;
using engine::Ref;
using engine::SceneObject;
using ::testing::ElementsAre;

namespace {

// One field of every kind a scene file can set.
class FieldBox : public engine::Behaviour {
 public:
  bool flag = false;
  int number = 0;
  float amount = 0.f;
  std::string title;
  glm::vec2 size{0.f};
  glm::vec3 offset{0.f};
  glm::vec4 colour{0.f};
  // glm's constructor takes w first, so this is no turn at all. The scene text puts w last: turnQ
  // is written [0, 0.7071068, 0, 0.7071068] for a quarter turn about y.
  glm::quat turn{1.f, 0.f, 0.f, 0.f};
  glm::quat turnQ{1.f, 0.f, 0.f, 0.f};
  std::vector<std::string> words;
  std::vector<int> counts;
  std::vector<float> weights;
  Ref<SceneObject> target;
  Ref<SceneObject> nothing;
  Ref<Recorder> recorder;
  Ref<Recorder> second;
  std::vector<Ref<SceneObject>> stops;
  std::vector<Ref<Recorder>> recorders;
  engine::Event onClick;

  static void describe() {
    // The string given here is what a scene writes as "type", and the field strings are its keys.
    // Renaming a member leaves scenes valid; renaming a string does not.
    engine::describeType<FieldBox>("FieldBox")
        .field("flag", &FieldBox::flag)
        .field("number", &FieldBox::number)
        .field("amount", &FieldBox::amount)
        .field("title", &FieldBox::title)
        .field("size", &FieldBox::size)
        .field("offset", &FieldBox::offset)
        .field("colour", &FieldBox::colour)
        .field("turn", &FieldBox::turn)
        .field("turnQ", &FieldBox::turnQ)
        .field("words", &FieldBox::words)
        .field("counts", &FieldBox::counts)
        .field("weights", &FieldBox::weights)
        .field("target", &FieldBox::target)
        .field("nothing", &FieldBox::nothing)
        .field("recorder", &FieldBox::recorder)
        .field("second", &FieldBox::second)
        .field("stops", &FieldBox::stops)
        .field("recorders", &FieldBox::recorders)
        .field("onClick", &FieldBox::onClick);
  }
};

bool near(glm::vec3 a, glm::vec3 b) {
  return glm::all(glm::epsilonEqual(a, b, 1e-5f));
}
bool sameTurn(glm::quat a, glm::quat b) {
  // q and -q are the same rotation, hence the absolute value. For unit quaternions the dot is the
  // cosine of half the angle between them, so this limit lets through about half a degree.
  return std::abs(glm::dot(a, b)) > 1.f - 1e-5f;
}

class EngineSceneFields : public EngineFixture {
 protected:
  EngineSceneFields() {
    Recorder::describe();
    FieldBox::describe();
    journal().clear();
  }
};

TEST_F(EngineSceneFields, FieldsOfEveryKindArriveOnTheComponents) {
  // Box comes first and refers to Depot and Bay further down, so its references can be resolved
  // only once the later objects exist.
  writeScene("S", R"({"scene": "S", "objects": [
    {"name": "Box", "tag": "Player", "position": [1, 2, 3], "rotation": [0, 90, 0],
     "scale": [2, 2, 2],
     "components": [{"type": "FieldBox", "flag": true, "number": -7, "amount": 2.5,
       "title": "Route 9", "size": [1, 2], "offset": [1, 2, 3], "colour": [0.1, 0.2, 0.3, 1],
       "turn": [0, 0, 90], "turnQ": [0, 0.7071068, 0, 0.7071068],
       "words": ["a", "b"], "counts": [1, 2, 3], "weights": [0.5, 2],
       "target": "/Depot/Bay", "nothing": null, "recorder": "/Depot",
       "second": "/Depot/Bay:Recorder", "stops": ["/Depot", "/Depot/Bay"],
       "recorders": ["/Depot", "/Depot/Bay"]}]},
    {"name": "Depot", "shown": false, "rotation": [0, 0, 0, 2],
     "components": [{"type": "Recorder", "label": "depot", "enabled": false}],
     "children": [{"name": "Bay",
       "components": [{"type": "Recorder", "label": "bay1"}, {"type": "Recorder", "label": "bay2"}]}]}
  ]})");
  ASSERT_TRUE(engine->scenes().loadNow("S")) << logs.lines().front();
  EXPECT_EQ(engine->scenes().activeName(), "S");
  SceneObject& box = *engine->sceneRoots()[0];
  SceneObject& depot = *engine->sceneRoots()[1];
  SceneObject& bay = *depot.child(0);
  auto* f = box.getComponent<FieldBox>();
  ASSERT_NE(f, nullptr);

  EXPECT_EQ(box.tag(), "Player");
  EXPECT_TRUE(near(box.transform().localPosition, {1, 2, 3}));
  EXPECT_TRUE(near(box.transform().localScale, {2, 2, 2}));
  // Three numbers are angles in degrees, here 90 about y; four numbers, as in turnQ, are the
  // quaternion itself.
  EXPECT_TRUE(sameTurn(box.transform().localRotation,
                       glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 1, 0))));
  EXPECT_FALSE(depot.shownSelf());
  EXPECT_TRUE(sameTurn(depot.transform().localRotation, glm::quat(1, 0, 0, 0)))
      << "a quaternion is normalised";
  auto depotRecorder = depot.getComponent<Recorder>();
  EXPECT_FALSE(depotRecorder->enabled());
  EXPECT_EQ(depotRecorder->label, "depot");

  EXPECT_TRUE(f->flag);
  EXPECT_EQ(f->number, -7);
  EXPECT_EQ(f->amount, 2.5f);
  EXPECT_EQ(f->title, "Route 9");
  EXPECT_EQ(f->size, glm::vec2(1, 2));
  EXPECT_EQ(f->offset, glm::vec3(1, 2, 3));
  // 0.1 and 0.2 have no exact binary form, so this check gets a tolerance; values compared exactly
  // above, such as 2.5, do have one.
  EXPECT_TRUE(glm::all(glm::epsilonEqual(f->colour, glm::vec4(0.1f, 0.2f, 0.3f, 1.f), 1e-6f)));
  EXPECT_TRUE(sameTurn(f->turn, glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 0, 1))));
  EXPECT_TRUE(sameTurn(f->turnQ, glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 1, 0))));
  EXPECT_THAT(f->words, ElementsAre("a", "b"));
  EXPECT_THAT(f->counts, ElementsAre(1, 2, 3));
  EXPECT_THAT(f->weights, ElementsAre(0.5f, 2.f));
  EXPECT_EQ(f->target.get(), &bay) << "references reach hidden objects";
  EXPECT_TRUE(f->nothing.isNull());
  EXPECT_EQ(f->recorder.get(), depotRecorder);
  EXPECT_EQ(f->second.get(), bay.getComponent<Recorder>());
  ASSERT_EQ(f->stops.size(), 2u);
  EXPECT_EQ(f->stops[0].get(), &depot);
  EXPECT_EQ(f->stops[1].get(), &bay);
  ASSERT_EQ(f->recorders.size(), 2u);
  EXPECT_EQ(f->recorders[0]->label, "depot");
  // Bay carries two Recorders and the path does not say which: the first in file order is taken.
  EXPECT_EQ(f->recorders[1]->label, "bay1");
}

TEST_F(EngineSceneFields, ButtonRunsSceneBindingsInFileOrderThenCodeListeners) {
  writeScene("S", R"({"objects": [
    {"name": "Button", "components": [{"type": "FieldBox", "onClick": [
      {"object": "/Panel", "call": "Recorder.Add", "arg": 2},
      {"object": "/Panel", "call": "Recorder.SetValue", "arg": 4},
      {"object": "/Panel", "call": "Recorder.Say", "arg": "go"},
      {"object": "/Panel", "call": "Recorder.Ping"}]}]},
    {"name": "Panel", "components": [{"type": "Recorder", "label": "panel"}]}]})");
  ASSERT_TRUE(engine->scenes().loadNow("S"));
  auto* box = engine->find("Button")->getComponent<FieldBox>();
  auto* panel = engine->find("Panel")->getComponent<Recorder>();
  box->onClick.addListener([] { journal().push_back("listener:1"); });
  auto second = box->onClick.addListener([] { journal().push_back("listener:2"); });
  box->onClick.addListener([&] {
    journal().push_back("listener:3");
    // Removes listener 2 while the event is still being invoked. It has already run by then, so
    // its entry is in the journal; the point is that the list may change in the middle of a call.
    box->onClick.removeListener(second);
  });
  journal().clear();
  box->onClick.invoke();
  EXPECT_THAT(journal(), ElementsAre("panel:Add", "panel:SetValue", "panel:Say", "panel:Ping",
                                     "listener:1", "listener:2", "listener:3"));
  EXPECT_EQ(panel->count, 2);
  EXPECT_EQ(panel->value, 4.f) << "an int arg reaches a float operation";
  EXPECT_EQ(panel->text, "go");

  // Takes away the code listeners still left, 1 and 3, but not the four scene bindings, so the
  // next invoke has just the destroyed Recorder as its target.
  box->onClick.removeAllListeners();
  engine->destroy(*panel);
  frames(1);
  journal().clear();
  box->onClick.invoke();
  EXPECT_TRUE(journal().empty()) << "a binding whose target is gone is skipped";
  EXPECT_EQ(box->onClick.bindings().size(), 4u);
}

TEST_F(EngineSceneFields, SurvivorsCanBeReferencedFromANewScene) {
  auto& keeper = engine->createObject("Services");
  keeper.addComponent<Recorder>("svc");
  // Without this mark the object would go when S replaces the current scene, and "/Services" would
  // have nothing to find.
  engine->keepAcrossScenes(keeper);
  writeScene("S", R"({"objects": [
    {"name": "Box", "components": [{"type": "FieldBox", "recorder": "/Services"}]}]})");
  ASSERT_TRUE(engine->scenes().loadNow("S"));
  EXPECT_EQ(engine->find("Box")->getComponent<FieldBox>()->recorder->label, "svc");
}

}  // namespace
