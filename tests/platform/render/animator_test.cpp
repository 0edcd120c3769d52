/*
 * Checks that an animator's bools pick its state and that the state moves the limbs as it should.
 * The fixture builds a small figure; the tests set bools, run frames and measure how far the limbs
 * turned. The choice of state is tested on separate objects that stay hidden until their fields
 * are set.
 */
#include "platform/render/animator.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/object.h"
#include "platform/render/render_types.h"
#include "support/engine_fixture.h"

namespace {

using render::Animator;

// A figure: Harry holding the six limbs, each at its own rest pose.
class AnimatorTest : public testing_support::EngineFixture {
 protected:
  AnimatorTest() {
    render::registerTypes();
    root = &engine->createObject("Figure");
    harry = &engine->createObject("Harry", root);
    for (const char* n : {"Body", "Head", "ArmL", "ArmR", "LegL", "LegR"}) {
      engine::SceneObject& limb = engine->createObject(n, harry);
      limb.transform().localPosition = glm::vec3(0.f, 1.f, 0.f);
    }
    // Added last, when the limbs are already there in their rest poses.
    anim = &root->addComponent<Animator>();
  }
  glm::quat rotationOf(const char* limb) const {
    return harry->findChild(limb)->transform().localRotation;
  }
  // How far a limb turned between two samples, in degrees.
  float swing(const char* limb, int frameCount) {
    // The inverse of the old rotation times the new one is the turn between them. Its angle has a
    // size but no direction.
    const glm::quat before = rotationOf(limb);
    frames(frameCount);
    return glm::degrees(glm::angle(glm::inverse(before) * rotationOf(limb)));
  }

  engine::SceneObject* root;
  engine::SceneObject* harry;
  Animator* anim;
};

TEST_F(AnimatorTest, BoolsReadBackAndAbsentOnesReadFalse) {
  EXPECT_FALSE(anim->GetBool("walk"));
  anim->SetBool("walk", true);
  anim->SetBool("Walk", false);  // names are case-sensitive
  EXPECT_TRUE(anim->GetBool("walk"));
  EXPECT_FALSE(anim->GetBool("Walk"));
  anim->SetBool("walk", false);
  EXPECT_FALSE(anim->GetBool("walk"));
}

TEST_F(AnimatorTest, TheStateFollowsTheBools) {
  struct Case {
    std::vector<std::string> on;
    std::string defaultState;
    std::vector<std::string> boolStates;
    std::string want;
  };
  // Read together, the rows give the order of choice: a listed mapping whose bool is on, then a
  // bool named after a state, then defaultState, and idle when that name is unknown.
  const Case cases[] = {
      {{}, "idle", {}, "idle"},
      {{}, "dance", {}, "dance"},  // a figure that dances as soon as it is switched on
      {{"walk"}, "idle", {}, "walk"},
      {{"sit"}, "idle", {}, "sit"},
      {{"walk", "dance"}, "idle", {}, "dance"},  // dance outranks walk
      {{"true"}, "idle", {"true:dance"}, "dance"},
      {{"true", "walk"}, "idle", {"true:sit"}, "sit"},  // listed mappings come first
      {{"other"}, "idle", {"true:dance"}, "idle"},
      {{"true"}, "idle", {"true:fly", "broken"}, "idle"},  // unknown states are ignored
      {{}, "jump", {}, "idle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
    engine::SceneObject& o = engine->createObject("Other");
    // Hidden while it is set up, so the animator is first switched on with its fields and bools in
    // place.
    o.setShown(false);
    auto& a = o.addComponent<Animator>();
    a.defaultState = c.defaultState;
    a.boolStates = c.boolStates;
    for (const auto& b : c.on) a.SetBool(b, true);
    o.setShown(true);
    frames(1);
    EXPECT_EQ(a.state(), c.want);
    engine->destroy(o);
    // Lets the object go before the next row creates another "Other".
    frames(1);
  }
}

TEST_F(AnimatorTest, BadStateNamesAreReportedOnce) {
  engine::LogCapture log;
  engine::SceneObject& o = engine->createObject("Other");
  o.setShown(false);
  auto& a = o.addComponent<Animator>();
  a.defaultState = "jump";
  a.boolStates = {"true:fly"};
  o.setShown(true);
  frames(3);
  EXPECT_TRUE(log.contains("Animator on /Other: unknown state \"jump\"; showing idle"));
  EXPECT_TRUE(log.contains(
      "Animator on /Other: boolStates entry \"true:fly\" is not param:walk|dance|sit|idle; "
      "ignored"));
}

TEST_F(AnimatorTest, WalkingSwingsLegsAndArmsInOppositeDirections) {
  frames(2);
  EXPECT_LT(swing("LegL", 10), 1.f) << "idle legs stay";
  anim->SetBool("walk", true);
  // At 1/60 s a frame this is 0.15 s, close to 0.625 / 4 = 0.156 s, where the swing is widest.
  frames(9);  // a quarter of a 1.6 Hz stride
  const glm::quat legL = rotationOf("LegL"), legR = rotationOf("LegR");
  const glm::quat armL = rotationOf("ArmL");
  EXPECT_GT(glm::degrees(glm::angle(legL)), 20.f);
  EXPECT_GT(glm::degrees(glm::angle(glm::inverse(legL) * legR)), 40.f) << "legs apart";
  // Axis times angle gives a rotation vector. The angles carry no sign, so opposite swings show up
  // as opposed axes and a negative dot product.
  EXPECT_LT(glm::dot(glm::axis(legL) * glm::angle(legL), glm::axis(armL) * glm::angle(armL)), 0.f)
      << "the left arm swings against the left leg";
}

TEST_F(AnimatorTest, SittingLowersTheFigureAndDancingRaisesTheArms) {
  const glm::vec3 rest = harry->transform().localPosition;
  anim->SetBool("sit", true);
  frames(5);
  EXPECT_NEAR(harry->transform().localPosition.y, rest.y - 0.45f, 1e-4f);
  EXPECT_NEAR(glm::degrees(glm::angle(rotationOf("LegL"))), 90.f, 0.5f);
  anim->SetBool("sit", false);
  anim->SetBool("dance", true);
  frames(5);
  // At rest an arm hangs along -y. A y above 0.5 puts the hand more than 30 degrees above level.
  const glm::vec3 hand = rotationOf("ArmR") * glm::vec3(0.f, -1.f, 0.f);
  EXPECT_GT(hand.y, 0.5f) << "the arm points up";
  EXPECT_GT(swing("ArmR", 7), 5.f) << "and waves";
}

TEST_F(AnimatorTest, SwitchedOffTheFigureHoldsItsPoseAndSwitchedOnItMovesAgain) {
  anim->SetBool("walk", true);
  // Stops part-way through a stride, with the leg away from its rest.
  frames(7);
  anim->setEnabled(false);
  EXPECT_LT(swing("LegL", 10), 1e-3f);
  anim->setEnabled(true);  // the rest pose stays the one it first saw
  EXPECT_GT(swing("LegL", 10), 5.f);
  anim->SetBool("walk", false);
  frames(40);
  // Had the rest pose been taken again at the switch-on, the leg would settle at its mid-stride
  // angle instead.
  EXPECT_LT(glm::degrees(glm::angle(rotationOf("LegL"))), 1.f) << "back to its rest";
}

}  // namespace
