/*
 * Builds small hierarchies of scene objects and checks visibility, lookups, ordering, world poses,
 * destruction and survival across scenes. Lookups through the engine see shown objects in
 * hierarchy order, while lookups from a parent also reach hidden children. Destruction has two
 * stages: destroy() takes its target out of lookups at once, and the end of the frame, reached
 * through frames(1), removes it and runs the hooks. Two table tests change one scene step by step
 * and repeat the same lookups, so an answer kept from before a change would show.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/epsilon.hpp>

#include "support/engine_fixture.h"
#include "support/recorder.h"

using namespace testing_support;
using engine::SceneObject;
using ::testing::ElementsAre;
using ::testing::IsNull;

namespace {

// A second class of component, which lookups for a Recorder must step over.
class Quiet : public engine::Behaviour {};

class EngineObjects : public EngineFixture {
 protected:
  EngineObjects() {
    Recorder::describe();
    journal().clear();
  }
  // Sets the tag in every case, so an object made without one carries "Untagged" and cannot match
  // a tag lookup by chance.
  SceneObject& make(const std::string& name, SceneObject* parent = nullptr,
                    const std::string& tag = "Untagged") {
    SceneObject& o = engine->createObject(name, parent);
    o.setTag(tag);
    return o;
  }
  // Turns a result into names, so that a failed order check prints something readable.
  static std::vector<std::string> names(const std::vector<SceneObject*>& list) {
    std::vector<std::string> out;
    for (SceneObject* o : list) out.push_back(o->name());
    return out;
  }
};

TEST_F(EngineObjects, ShownInSceneOnlyWhenItAndEveryAncestorIsShown) {
  auto& a = make("A");
  auto& b = make("B", &a);
  auto& c = make("C", &b);
  b.setShown(false);
  EXPECT_TRUE(a.shownInScene());
  EXPECT_FALSE(b.shownInScene());
  // The object's own flag stays true under a hidden parent; just the combined answer changes.
  EXPECT_TRUE(c.shownSelf());
  EXPECT_FALSE(c.shownInScene());
  c.setShown(false);
  b.setShown(true);
  EXPECT_FALSE(c.shownInScene()) << "its own flag still hides it";
  c.setShown(true);
  EXPECT_TRUE(c.shownInScene());
  a.setShown(false);
  EXPECT_FALSE(c.shownInScene());
}

// One hierarchy for every lookup: scene roots first, then survivors; hidden branches skipped.
//   Top(tag t)  ->  Hid(hidden, tag t) -> Deep (tag t)
//               ->  Twin (tag t)
//   Twin (tag t)                                     (a second root of the same name)
//   Keep (survivor, tag t) -> Twin
TEST_F(EngineObjects, LookupsByNameAndTagFindShownObjectsInHierarchyOrderSurvivorsIncluded) {
  auto& top = make("Top", nullptr, "t");
  auto& hid = make("Hid", &top, "t");
  auto& deep = make("Deep", &hid, "t");
  auto& twin1 = make("Twin", &top, "t");
  auto& twin2 = make("Twin", nullptr, "t");
  auto& keep = make("Keep", nullptr, "t");
  auto& twin3 = make("Twin", &keep, "t");
  // Keep becomes a survivor, so it and its child come after both scene roots in every search.
  engine->keepAcrossScenes(keep);
  hid.setShown(false);

  EXPECT_EQ(engine->find("Twin"), &twin1) << "depth first: Top's child comes before root Twin";
  EXPECT_THAT(engine->find("Deep"), IsNull()) << "under a hidden parent";
  EXPECT_THAT(engine->find("Hid"), IsNull());
  EXPECT_EQ(engine->find("Keep"), &keep);
  // A leading slash makes the name a path from a root, while a bare name matches at any depth.
  EXPECT_EQ(engine->find("/Keep/Twin"), &twin3);
  EXPECT_EQ(engine->find("/Top/Twin"), &twin1);
  EXPECT_THAT(engine->find("/Top/Hid/Deep"), IsNull());
  EXPECT_EQ(engine->findWithTag("t"), &top);
  EXPECT_THAT(names(engine->findAllWithTag("t")),
              ElementsAre("Top", "Twin", "Twin", "Keep", "Twin"));
  // Three of the five results share the name Twin, so the pointer shows that the one at index 2 is
  // the second root and not Top's child.
  EXPECT_EQ(engine->findAllWithTag("t")[2], &twin2);
  EXPECT_THAT(engine->findWithTag("nobody"), IsNull());

  twin1.setShown(false);
  EXPECT_EQ(engine->find("Twin"), &twin2);
  top.setShown(false);
  twin2.setShown(false);
  EXPECT_EQ(engine->find("Twin"), &twin3) << "the survivors are searched after the scene";
  EXPECT_EQ(hid.findChild("Deep"), &deep) << "children lookups still reach it";
}

TEST_F(EngineObjects, ChildrenByIndexOrNameIncludeHiddenOnes) {
  auto& a = make("A");
  auto& b = make("B", &a);
  auto& c = make("C", &a);
  auto& d = make("D", &c);
  a.setShown(false);
  c.setShown(false);
  EXPECT_EQ(a.child(0), &b);
  EXPECT_EQ(a.child(1), &c);
  // An index past the last child gives null, so a caller can walk the children until it gets one.
  EXPECT_THAT(a.child(2), IsNull());
  EXPECT_EQ(a.findChild("C/D"), &d);
  EXPECT_THAT(a.findChild("C/X"), IsNull());
  // An empty path does not stand for the object itself.
  EXPECT_THAT(a.findChild(""), IsNull());
  EXPECT_EQ(c.siblingIndex(), 1u);
  EXPECT_EQ(d.path(), "/A/C/D");
}

TEST_F(EngineObjects, FindObjectOfTypeTakesTheFirstOnAShownObject) {
  auto& a = make("A");
  auto& b = make("B");
  a.addComponent<Quiet>();
  auto& ra = a.addComponent<Recorder>("a");
  auto& rb = b.addComponent<Recorder>("b");
  EXPECT_EQ(engine->findObjectOfType<Recorder>(), &ra);
  a.setShown(false);
  EXPECT_EQ(engine->findObjectOfType<Recorder>(), &rb);
  rb.setEnabled(false);
  EXPECT_EQ(engine->findObjectOfType<Recorder>(), &rb) << "switched off is still found";
  // The component is gone from lookups at once, before any frame has ended.
  engine->destroy(rb);
  EXPECT_THAT(engine->findObjectOfType<Recorder>(), IsNull());
}

// The answer is kept between changes; after each change it must be what a fresh walk finds.
TEST_F(EngineObjects, FindObjectOfTypeFollowsEveryChangeOfTheScene) {
  auto& a = make("A");
  auto& b = make("B");
  auto& rb = b.addComponent<Recorder>("b");
  // Both are filled in by steps of the table below. The lambdas capture them by reference, so they
  // see the pointer as it is when they run.
  Recorder* ra = nullptr;
  Recorder* late = nullptr;
  struct Step {
    const char* what;
    std::function<void()> change;
    // A function and not a pointer, because some of the expected components do not exist yet when
    // the table is built.
    std::function<Recorder*()> expected;
  };
  // The rows build on each other and cannot be reordered. Once A is moved below B, B's own
  // recorder comes before its child's, so the answer turns from ra to rb. Destroying B then dooms
  // A with it, which leaves the recorder on C.
  const std::vector<Step> steps = {
      {"the only one", [] {}, [&] { return &rb; }},
      {"one added earlier in order", [&] { ra = &a.addComponent<Recorder>("a"); },
       [&] { return ra; }},
      {"its object hidden", [&] { a.setShown(false); }, [&] { return &rb; }},
      {"shown again", [&] { a.setShown(true); }, [&] { return ra; }},
      {"moved below the later root", [&] { a.setParent(&b); }, [&] { return &rb; }},
      {"a new root after it", [&] { late = &make("C").addComponent<Recorder>(); },
       [&] { return &rb; }},
      {"its holder to be destroyed", [&] { engine->destroy(b); }, [&] { return late; }},
      {"the frame ends", [&] { frames(1); }, [&] { return late; }},
      {"the last one destroyed", [&] { engine->destroy(*late); }, [] { return nullptr; }},
      {"a new one on a fresh object", [&] { late = &make("D").addComponent<Recorder>(); },
       [&] { return late; }},
  };
  for (const Step& step : steps) {
    step.change();
    // The lookup runs straight after the change, with no frame between them, so a kept answer must
    // already have been dropped.
    EXPECT_EQ(engine->findObjectOfType<Recorder>(), step.expected()) << step.what;
  }
}

TEST_F(EngineObjects, LookupsByNamePathAndTagFollowEveryChangeOfTheScene) {
  auto& a = make("A");
  auto& b = make("B");
  SceneObject* bx = &make("X", &b, "Goal");
  SceneObject* ax = nullptr;
  // Stays null throughout; rows point at it where nothing should be found.
  SceneObject* none = nullptr;
  // The expected answers name variables, read after the change: rows make what later rows name.
  struct Step {
    const char* what;
    std::function<void()> change;
    SceneObject** byName;  // find("X")
    SceneObject** byPath;  // find("/B/X")
    SceneObject** byTag;   // findWithTag("Goal")
  };
  // Each row starts from the scene the one before left. After the rename, ax is called Y but still
  // has the tag Goal, so it drops out of the lookup by name and not out of the one by tag. Under B
  // it comes after bx, which wins by tag until it is destroyed; the X made last has no such tag,
  // so ax stays the answer.
  const std::vector<Step> steps = {
      {"the only one", [] {}, &bx, &bx, &bx},
      {"a namesake made earlier in order", [&] { ax = &engine->createObject("X", &a); }, &ax, &bx,
       &bx},
      {"the namesake tagged", [&] { ax->setTag("Goal"); }, &ax, &bx, &ax},
      {"its parent hidden", [&] { a.setShown(false); }, &bx, &bx, &bx},
      {"shown again", [&] { a.setShown(true); }, &ax, &bx, &ax},
      {"renamed", [&] { ax->setName("Y"); }, &bx, &bx, &ax},
      {"moved under B", [&] { ax->setParent(&b); }, &bx, &bx, &bx},
      {"the first destroyed", [&] { engine->destroy(*bx); }, &none, &none, &ax},
      {"a new one on the path", [&] { bx = &engine->createObject("X", &b); }, &bx, &bx, &ax},
  };
  for (const Step& step : steps) {
    // Ends the frame of the row before, so an object destroyed there is really gone when the next
    // change is made. The lookups after a destroy still run while the object awaits its end.
    frames(1);
    step.change();
    EXPECT_EQ(engine->find("X"), *step.byName) << step.what;
    EXPECT_EQ(engine->find("/B/X"), *step.byPath) << step.what;
    EXPECT_EQ(engine->findWithTag("Goal"), *step.byTag) << step.what;
  }
}

// Answers by class are kept per class of component: asked again, and for a base or a sibling
// class, they must stay what a cast gives.
TEST_F(EngineObjects, GetComponentByBaseOrOwnClassAnswersAsACastWouldEveryTime) {
  struct Base : engine::Behaviour {};
  struct Derived : Base {};
  struct Other : engine::Component {};
  auto& a = make("A");
  auto& b = make("B");
  auto& c = make("C");
  Base& base = a.addComponent<Base>();
  Derived& derived = b.addComponent<Derived>();
  Other& other = c.addComponent<Other>();
  // The first round may work the answers out; the later ones ask again and must get the same,
  // nulls included.
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(a.getComponent<Base>(), &base);
    EXPECT_THAT(a.getComponent<Derived>(), IsNull());
    // The lookup by base class must return the derived object, while A, which holds a plain Base,
    // gives null when asked for Derived.
    EXPECT_EQ(b.getComponent<Base>(), &derived);
    EXPECT_EQ(b.getComponent<Derived>(), &derived);
    EXPECT_EQ(b.getComponent<engine::Behaviour>(), &derived);
    // Other derives from Component directly, so it is no Behaviour although it is a component.
    EXPECT_THAT(c.getComponent<engine::Behaviour>(), IsNull());
    EXPECT_EQ(c.getComponent<engine::Component>(), &other);
    EXPECT_EQ(engine->findObjectOfType<Derived>(), &derived);
  }
}

TEST_F(EngineObjects, ComponentsAndChildrenKeepTheirOrder) {
  auto& a = make("A");
  auto& r1 = a.addComponent<Recorder>("1");
  a.addComponent<Quiet>();
  auto& r2 = a.addComponent<Recorder>("2");
  EXPECT_EQ(a.getComponent<Recorder>(), &r1);
  EXPECT_THAT(a.getComponents<Recorder>(), ElementsAre(&r1, &r2));
  engine->destroy(r1);
  EXPECT_EQ(a.getComponent<Recorder>(), &r2) << "a component on its way out is not handed out";
  frames(1);
  // Three components were added and one destroyed; the end of the frame takes it off the list.
  EXPECT_EQ(a.components().size(), 2u);

  auto& x = make("X", &a);
  auto& y = make("Y", &a);
  auto& z = make("Z");
  // An object moved under a new parent goes to the end of its children.
  z.setParent(&a);
  EXPECT_THAT((std::vector{a.child(0), a.child(1), a.child(2)}), ElementsAre(&x, &y, &z));
  x.setParent(nullptr);
  EXPECT_THAT((std::vector{a.child(0), a.child(1)}), ElementsAre(&y, &z));
  EXPECT_THAT(x.parent(), IsNull());
  // Z is a child of A by now, so this move would close a loop. It is refused with a log line and A
  // remains a root.
  a.setParent(&z);
  EXPECT_THAT(a.parent(), IsNull()) << "an object cannot go under its own descendant";
  EXPECT_TRUE(logs.containsText("cannot become a child of its own descendant"));
}

TEST_F(EngineObjects, WorldPoseIsDerivedFromTheParents) {
  auto& p = make("P");
  auto& c = make("C", &p);
  p.transform().localPosition = {1.f, 0.f, 0.f};
  p.transform().localRotation = glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 1, 0));
  p.transform().localScale = glm::vec3(2.f);
  c.transform().localPosition = {0.f, 0.f, 1.f};
  // The quarter turn is not exact in floats, so positions are compared within 1e-5 on each axis.
  const auto near = [](glm::vec3 a, glm::vec3 b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-5f));
  };
  // The child's (0,0,1) is scaled to (0,0,2), turned a quarter about Y to (2,0,0), then moved by
  // the parent's (1,0,0), which gives (3,0,0). Any other order of the steps would give another
  // point.
  EXPECT_TRUE(near(c.transform().position(), {3.f, 0.f, 0.f}));
  EXPECT_TRUE(near(c.transform().forward(), {1.f, 0.f, 0.f}));

  c.transform().setPosition({1.f, 0.f, 0.f});
  // The world position asked for is the parent's own, so the local one comes out as zero.
  EXPECT_TRUE(near(c.transform().localPosition, {0.f, 0.f, 0.f}));
  c.transform().localPosition = {0.f, 0.f, 1.f};
  c.setParent(nullptr);
  EXPECT_TRUE(near(c.transform().position(), {0.f, 0.f, 1.f}))
      << "reparenting keeps the local pose";
}

TEST_F(EngineObjects, DestroyTakesTheSubtreeAtTheEndOfTheFrame) {
  auto& a = make("A");
  auto& b = make("B", &a);
  b.addComponent<Recorder>("b");
  engine::Ref<SceneObject> refA(&a), refB(&b);
  // Lets the first frame's hooks run before the journal is emptied, so that what follows comes
  // from the destruction alone.
  frames(1);
  journal().clear();
  engine->destroy(a);
  EXPECT_TRUE(refB) << "still there until the frame ends";
  // The mark reaches the child although destroy() was called on its parent.
  EXPECT_TRUE(b.destroyPending());
  frames(1);
  EXPECT_FALSE(refA);
  EXPECT_FALSE(refB);
  EXPECT_TRUE(engine->sceneRoots().empty());
  EXPECT_THAT(journal(), ElementsAre("b:disabled", "b:destroyed"))
      << "a doomed object takes no more steps";
}

TEST_F(EngineObjects, DestroyingAChildThenItsParentInOneFrameEndsEachOnce) {
  auto& a = make("A");
  auto& b = make("B", &a);
  a.addComponent<Recorder>("a");
  b.addComponent<Recorder>("b");
  frames(1);
  journal().clear();
  engine->destroy(b);
  engine->destroy(a);
  frames(1);
  // B is doomed twice, by itself and through A, yet ends once, and ahead of A because it was
  // destroyed first.
  EXPECT_THAT(journal(), ElementsAre("b:disabled", "b:destroyed", "a:disabled", "a:destroyed"));
}

TEST_F(EngineObjects, KeepAcrossScenesMarksTheRoot) {
  auto& a = make("A");
  auto& b = make("B", &a);
  make("Plain");
  // Asked for a child, but survival belongs to whole trees, so its root A moves to the survivors
  // with everything below it. Plain is then the one root left in the scene.
  engine->keepAcrossScenes(b);
  EXPECT_TRUE(a.survivesSceneChange());
  EXPECT_TRUE(b.survivesSceneChange());
  ASSERT_EQ(engine->survivorRoots().size(), 1u);
  EXPECT_EQ(engine->survivorRoots()[0].get(), &a);
  EXPECT_EQ(engine->sceneRoots().size(), 1u);
}

}  // namespace
