/*
 * Drives a walking character over a flat physics ground and checks how it moves, climbs, stands
 * and animates. The tests write joystick values into the settings store and turn the camera, then
 * step the physics and read the character's transform, ground state and animator flag. The store
 * outlives a loop's cases, so the stick keeps its last value until a test sets it again. The last
 * test leaves the physics world aside and checks the game's own people prefabs.
 */
#include "platform/vehicle/walking_character.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <limits>

#include "../physics/world_fixture.h"
#include "platform/engine/camera.h"
#include "platform/engine/object.h"
#include "platform/engine/settings_store.h"
#include "platform/render/animator.h"
#include "platform/render/render_types.h"
#include "platform/vehicle/vehicle_types.h"
#include "support/game_fixture.h"

namespace {

using vehicle::WalkingCharacter;

class Walking : public physics_testing::WorldFixture {
 protected:
  Walking() {
    vehicle::registerTypes();
    engine::setCurrentSettings(&store);
    // Centred at -0.5 and 1 high, so its top lies at y = 0 and a character's y reads directly as
    // its height above the ground.
    box("Ground", {0.f, -0.5f, 0.f}, {200.f, 1.f, 200.f});
    camera = &engine->createObject("Camera");
    camera->addComponent<engine::Camera>();
  }
  // The store is a member and dies right after this body, so the global pointer to it has to be
  // cleared first.
  ~Walking() override { engine::setCurrentSettings(nullptr); }

  engine::SceneObject& character(const glm::vec3& feet) {
    engine::SceneObject& o = engine->createObject("Driver");
    o.transform().localPosition = feet;
    o.addComponent<WalkingCharacter>();
    return o;
  }
  void stick(float x, float y) {
    store.setFloat("JoyStickValX", x);
    store.setFloat("JoyStickValY", y);
  }
  void lookAlong(float yawDegrees) {
    // The right-hand factor acts first: the camera tilts about its own x axis, then turns about
    // the world's y axis. The tilt therefore stays 20 degrees down at every yaw.
    camera->transform().localRotation =
        glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0.f, 1.f, 0.f)) *
        glm::angleAxis(glm::radians(20.f), glm::vec3(1.f, 0.f, 0.f));  // tilted down a little
  }
  // Steps while checking that it stays upright; returns the lowest uprightness seen.
  float walk(engine::SceneObject& o, int n) {
    float lowest = 1.f;
    for (int i = 0; i < n; ++i) {
      steps(1);
      // Keeping the minimum over single steps catches a wobble that has righted itself by the end.
      // up().y is the cosine of the lean, so a limit of 0.9999 allows about 0.8 degrees.
      lowest = std::min(lowest, o.transform().up().y);
    }
    return lowest;
  }

  engine::SettingsStore store;
  engine::SceneObject* camera;
};

TEST_F(Walking, WalksRelativeToTheCameraAndFacesWhereItGoes) {
  struct Case {
    float cameraYaw;
    glm::vec2 stick;
    glm::vec3 want;  // world direction
  };
  // Each wanted direction is the stick turned by the camera's yaw, with stick y as forward. At yaw
  // 90 forward +z becomes +x and right +x becomes -z, so stick (1, 0) must lead to (0, 0, -1).
  const Case cases[] = {
      {0.f, {0.f, 1.f}, {0.f, 0.f, 1.f}},
      {0.f, {1.f, 0.f}, {1.f, 0.f, 0.f}},
      {0.f, {0.f, -1.f}, {0.f, 0.f, -1.f}},
      {90.f, {0.f, 1.f}, {1.f, 0.f, 0.f}},
      {90.f, {1.f, 0.f}, {0.f, 0.f, -1.f}},
      {180.f, {-1.f, 0.f}, {1.f, 0.f, 0.f}},
      {-45.f, {0.f, 1.f}, {-std::sqrt(0.5f), 0.f, std::sqrt(0.5f)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "camera " << c.cameraYaw << " stick " << c.stick.x << "," << c.stick.y);
    lookAlong(c.cameraYaw);
    engine::SceneObject& o = character({0.f, 0.02f, 0.f});
    // Releases the stick left over from the previous case, so the character settles from its 2 cm
    // drop before the start point is taken.
    stick(0.f, 0.f);
    steps(10);
    const glm::vec3 start = o.transform().position();
    stick(c.stick.x, c.stick.y);
    steps(50);  // 1 s
    const glm::vec3 moved = o.transform().position() - start;
    EXPECT_NEAR(glm::length(glm::vec2(moved.x, moved.z)), 2.6f, 0.2f);  // the walk speed
    // Both vectors have length 1, so 0.99 allows about 8 degrees off the wanted direction. Height
    // is left out.
    EXPECT_GT(glm::dot(glm::normalize(glm::vec3(moved.x, 0.f, moved.z)), c.want), 0.99f);
    EXPECT_GT(glm::dot(o.transform().forward(), c.want), 0.99f) << "faces its way";
    // The next case starts at the same spot, so this character has to be gone by then.
    engine->destroy(o);
    frames(1);
  }
}

TEST_F(Walking, ClimbsALowStepButIsStoppedByAWall) {
  struct Case {
    float obstacleHeight;
    bool climbs;
  };
  // The limit for a step lies somewhere between 0.3, which must be climbed, and 0.5, which must
  // stop it.
  for (const Case c : {Case{0.3f, true}, Case{0.15f, true}, Case{1.f, false}, Case{0.5f, false}}) {
    SCOPED_TRACE(testing::Message() << "obstacle " << c.obstacleHeight);
    // A block from z = 2 to z = 6, across the whole way.
    engine::SceneObject& block =
        box("Block", {0.f, c.obstacleHeight * 0.5f, 4.f}, {20.f, c.obstacleHeight, 4.f});
    engine::SceneObject& o = character({0.f, 0.02f, 0.f});
    stick(0.f, 1.f);
    float upright = 1.f, highest = 0.f;
    for (int i = 0; i < 100; ++i) {  // 2 s: 5 m on the flat
      steps(1);
      upright = std::min(upright, o.transform().up().y);
      highest = std::max(highest, o.transform().position().y);
    }
    // The bound follows the obstacle up to 0.35: 0.23 for the 0.15 step, 0.38 for the 0.3 step and
    // 0.43 for both walls.
    EXPECT_LT(highest, std::min(c.obstacleHeight, 0.35f) + 0.08f) << "steps up, no hop";
    const glm::vec3 p = o.transform().position();
    EXPECT_GT(upright, 0.9999f) << "never tips over";
    if (c.climbs) {
      EXPECT_NEAR(p.y, c.obstacleHeight, 0.05f);
      // The block's near face is at z = 2, so this is at least a metre onto its top.
      EXPECT_GT(p.z, 3.f);
    } else {
      EXPECT_NEAR(p.y, 0.f, 0.05f);
      EXPECT_LT(p.z, 2.f - 0.3f + 0.02f);  // the capsule's skin against the wall
      EXPECT_GT(p.z, 1.5f);                // it did walk up to it
    }
    engine->destroy(o);
    engine->destroy(block);
    frames(1);
  }
}

TEST_F(Walking, FallsToTheGroundAndStandsStillWithoutInput) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // All three count as no input. The second pairs a NaN with a full forward push, so one bad axis
  // must cancel the good one too, and the third is a stick barely off centre.
  for (const glm::vec2 s : {glm::vec2(0.f, 0.f), glm::vec2(nan, 1.f), glm::vec2(0.01f, 0.f)}) {
    SCOPED_TRACE(testing::Message() << "stick " << s.x << "," << s.y);
    engine::SceneObject& o = character({3.f, 1.5f, -2.f});
    stick(s.x, s.y);
    steps(75);
    // Drift is measured from the landing place, so whatever happened during the fall does not
    // count.
    const glm::vec3 landed = o.transform().position();
    EXPECT_NEAR(landed.y, 0.f, 0.03f);
    EXPECT_TRUE(o.getComponent<WalkingCharacter>()->grounded());
    EXPECT_GT(walk(o, 100), 0.9999f);
    const glm::vec3 p = o.transform().position();
    EXPECT_LT(glm::length(p - landed), 0.05f) << "stood still";
    engine->destroy(o);
    frames(1);
  }
}

TEST_F(Walking, ABallRollingIntoItDoesNotKnockItOver) {
  engine::SceneObject& o = character({0.f, 0.02f, 0.f});
  steps(5);
  engine::SceneObject& b = ball("Ball", {-3.f, 0.9f, 0.f}, 30.f, true);
  // The ball starts 3 m away and heads straight for the character, so it arrives early in the 100
  // steps. Only lean and height are checked, so a push sideways is allowed.
  b.getComponent<physics::RigidBody>()->setVelocity({12.f, 0.f, 0.f});
  EXPECT_GT(walk(o, 100), 0.9999f);
  EXPECT_NEAR(o.transform().position().y, 0.f, 0.05f);
}

TEST_F(Walking, TellsItsAnimatorWhileItWalks) {
  render::registerTypes();
  engine::SceneObject& o = character({0.f, 0.02f, 0.f});
  // The animator sits on a child, so the character has to find it below itself.
  engine::SceneObject& figure = engine->createObject("Figure", &o);
  auto& anim = figure.addComponent<render::Animator>();
  steps(2);
  EXPECT_FALSE(anim.GetBool("walk"));
  stick(0.f, 1.f);
  steps(5);
  EXPECT_TRUE(anim.GetBool("walk"));
  // The flag changes during physics steps, but the animator's state is read only after a frame has
  // run.
  frames(1);
  EXPECT_EQ(anim.state(), "walk");
  stick(0.f, 0.f);
  steps(2);
  EXPECT_FALSE(anim.GetBool("walk"));
  stick(0.f, 1.f);
  steps(2);
  // Nothing is stepped between hiding and the check, so hiding itself must clear the flag.
  o.setShown(false);  // hidden while walking: it stops walking
  EXPECT_FALSE(anim.GetBool("walk"));
}

// The game's own prefabs: people the level scenes place.
class PeoplePrefabs : public testing_support::GameFixture {};

TEST_F(PeoplePrefabs, EachFigureHasItsLimbsAndTheDriverWalks) {
  for (const char* name : {"people/driver", "people/passenger", "people/police"}) {
    SCOPED_TRACE(name);
    engine::SceneObject* root = engine::instantiate(name, nullptr);
    ASSERT_NE(root, nullptr);
    auto* anim = root->getComponentInChildren<render::Animator>(true);
    ASSERT_NE(anim, nullptr);
    // The driver prefab holds its figure one level deeper than the other two.
    engine::SceneObject* harry =
        root->findChild(std::string(name) == "people/driver" ? "Figure/Harry" : "Harry");
    ASSERT_NE(harry, nullptr) << "the figure holds Harry";
    for (const char* limb : {"Body", "Head", "ArmL", "ArmR", "LegL", "LegR"})
      EXPECT_NE(harry->findChild(limb), nullptr) << limb;
  }
  // The loop's instances are still in the scene, so they can be looked up by name here.
  engine::SceneObject* driver = engine->find("Driver");
  ASSERT_NE(driver, nullptr);
  EXPECT_NE(driver->getComponent<WalkingCharacter>(), nullptr);
  EXPECT_NE(driver->findChild("CameraTarget"), nullptr);
  EXPECT_NE(engine->find("Police")->findChild("Harry/Head/Cap"), nullptr);
}

}  // namespace
