/*
 * Checks how colliders behave in the physics world, mostly by casting rays at them and comparing
 * the hit with distances worked out by hand. Tests build scene objects through the fixture,
 * advance the world with steps(), then look at hits, positions or the captured log. They cover
 * pose and scale under a parent body, static pieces that are switched off or destroyed, bad field
 * values, and fields read from a scene file.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/object.h"
#include "world_fixture.h"

using namespace physics_testing;
using engine::SceneObject;
using physics::BoxCollider;
using physics::CapsuleCollider;
using physics::RaycastHit;
using physics::RigidBody;
using physics::SphereCollider;

namespace {

class Colliders : public WorldFixture {};

const glm::vec3 kLeft{-1.f, 0.f, 0.f};

TEST_F(Colliders, ChildOfABodyKeepsItsLocalPoseAndScale) {
  SceneObject& car = engine->createObject("Car");
  car.transform().localPosition = {0.f, 0.f, 0.f};
  // A quarter turn about y carries local +z onto world +x, so the part's offset of 3 along z ends
  // up at x = 3.
  car.transform().localRotation = glm::angleAxis(glm::radians(90.f), glm::vec3(0.f, 1.f, 0.f));
  // Kinematic, so gravity does not pull the car down during the step and the expected numbers stay
  // exact.
  car.addComponent<RigidBody>().isKinematic = true;
  SceneObject& part = engine->createObject("Part", &car);
  part.transform().localPosition = {0.f, 0.f, 3.f};  // the car turned: world +x 3
  // The part's own scale applies to its collider, both size and center, but not to its
  // localPosition. The box is thus centred at 3 + 0.25 * 2 = 3.5 and its near face is at 4.5.
  part.transform().localScale = glm::vec3(2.f);
  auto& col = part.addComponent<BoxCollider>();
  col.center = {0.f, 0.f, 0.25f};  // scaled: 0.5 further along world x
  steps(1);
  RaycastHit hit;
  ASSERT_TRUE(world.raycast({10.f, 0.f, 0.f}, kLeft, 100.f, &hit));
  EXPECT_EQ(hit.collider, &col);
  EXPECT_NEAR(hit.point.x, 3.5f + 1.f, 1e-3f);  // centre 3.5, half size 1
  EXPECT_NEAR(hit.distance, 10.f - 4.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.x, 1.f, 1e-3f);
  // The part has no body of its own, so its collider belongs to the one on its parent.
  EXPECT_EQ(col.attachedRigidbody(), car.getComponent<RigidBody>());
}

TEST_F(Colliders, RaysSeeSolidsOfEveryShapeAndPassThroughTriggers) {
  // The trigger spans x 6.5 to 7.5 and y -2 to 2, squarely across the first ray, which starts at x
  // = 10 and y = 1.5. If triggers stopped rays, the hit would be here and not on the pole.
  box("Zone", {7.f, 0.f, 0.f}, {1.f, 4.f, 4.f}, true);
  SceneObject& pole = engine->createObject("Pole");
  pole.transform().localPosition = {0.f, 0.f, 0.f};
  auto& cap = pole.addComponent<CapsuleCollider>();
  cap.radius = 0.5f;
  cap.height = 4.f;
  SceneObject& orb = engine->createObject("Orb");
  orb.transform().localPosition = {0.f, 10.f, 0.f};
  auto& sphere = orb.addComponent<SphereCollider>();
  sphere.radius = 1.f;
  RaycastHit hit;
  ASSERT_TRUE(world.raycast({10.f, 1.5f, 0.f}, kLeft, 100.f, &hit)) << "static, before any step";
  EXPECT_EQ(hit.collider, &cap);
  EXPECT_NEAR(hit.point.x, 0.5f, 1e-3f);
  ASSERT_TRUE(world.raycast({0.f, 20.f, 0.f}, {0.f, -1.f, 0.f}, 100.f, &hit));
  EXPECT_EQ(hit.collider, &sphere);
  // The orb's top is at 10 + 1 = 11, and the ray starts at 20.
  EXPECT_NEAR(hit.distance, 9.f, 1e-3f);
  // The pole's surface is 9.5 away along this ray, half a unit beyond the limit of 9.
  EXPECT_FALSE(world.raycast({10.f, 1.5f, 0.f}, kLeft, 9.f, &hit)) << "out of reach";
  // A zero vector has no direction to follow, so the cast reports no hit and logs the reason
  // instead of dividing by its length.
  EXPECT_FALSE(world.raycast({10.f, 0.f, 0.f}, glm::vec3(0.f), 10.f, &hit));
  EXPECT_TRUE(logs.containsText("non-zero direction"));
}

// Static pieces live in the broadphase alone: bodies still rest on them, rays still find them,
// and switching one off or destroying it takes it out for both.
TEST_F(Colliders, StaticPiecesHoldBodiesAndRaysUntilTheyGo) {
  // The three pieces are 2 wide and 2 apart, so they meet edge to edge from x = -3 to 3, with
  // their tops at y = 0.5. Taking out the middle one opens a gap 2 wide.
  SceneObject& left = box("Left", {-2.f, 0.f, 0.f}, {2.f, 1.f, 2.f});
  SceneObject& middle = box("Middle", {0.f, 0.f, 0.f}, {2.f, 1.f, 2.f});
  SceneObject& right = box("Right", {2.f, 0.f, 0.f}, {2.f, 1.f, 2.f});
  // The new reference hides the fixture's method of the same name, even in its own initialiser,
  // hence this->.
  SceneObject& ball = this->ball("Ball", {0.f, 3.f, 0.f}, 1.f, true);
  steps(60);  // landed, not yet asleep
  EXPECT_NEAR(ball.transform().position().y, 1.f, 0.05f) << "rests on the middle piece";
  const glm::vec3 down{0.f, -1.f, 0.f};
  RaycastHit hit;
  for (SceneObject* piece : {&left, &right}) {
    ASSERT_TRUE(world.raycast({piece->transform().position().x, 5.f, 0.f}, down, 10.f, &hit));
    EXPECT_EQ(hit.collider, piece->getComponent<BoxCollider>());
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  }

  middle.getComponent<BoxCollider>()->setEnabled(false);
  steps(50);
  EXPECT_LT(ball.transform().position().y, 0.f) << "falls through the gap";
  // The ray reaches down to y = -5 and may still meet the falling ball, so a hit is allowed as
  // long as it is not the disabled piece.
  if (world.raycast({0.f, 5.f, 0.f}, down, 10.f, &hit)) {
    EXPECT_NE(hit.collider, middle.getComponent<BoxCollider>());
  }
  middle.getComponent<BoxCollider>()->setEnabled(true);
  engine::destroy(right);
  steps(1);
  ASSERT_TRUE(world.raycast({0.f, 5.f, 0.f}, down, 10.f, &hit));
  EXPECT_EQ(hit.collider, middle.getComponent<BoxCollider>()) << "back in";
  EXPECT_FALSE(world.raycast({2.f, 5.f, 0.f}, down, 10.f, &hit)) << "destroyed";
}

TEST_F(Colliders, BadSizeIsLoggedAndStaysOutUntilRefreshed) {
  // Only the height is zero; one bad side is enough to keep the whole box out.
  SceneObject& wall = box("Wall", {0.f, 0.f, 0.f}, {1.f, 0.f, 1.f});
  steps(1);
  EXPECT_TRUE(logs.containsText("BoxCollider on /Wall: size must be above zero"));
  auto& col = *wall.getComponent<BoxCollider>();
  EXPECT_FALSE(col.inWorld());
  // The null hit pointer asks just whether something was struck.
  EXPECT_FALSE(world.raycast({0.f, 5.f, 0.f}, {0.f, -1.f, 0.f}, 10.f, nullptr));
  // size is a plain field, so assigning it runs no code in the collider; refresh() is what makes
  // it look at the new value.
  col.size = {1.f, 1.f, 1.f};
  col.refresh();
  steps(1);
  EXPECT_TRUE(col.inWorld());
  EXPECT_TRUE(world.raycast({0.f, 5.f, 0.f}, {0.f, -1.f, 0.f}, 10.f, nullptr));
}

TEST_F(Colliders, BadBodyFieldsAreLoggedOnceAndTheLastGoodOnesKept) {
  SceneObject& b = ball("Ball", {0.f, 0.f, 0.f}, 2.f);
  auto& rb = *b.getComponent<RigidBody>();
  steps(1);
  // NaN is unequal even to itself, so a simple comparison with the previous value would see a
  // change on every step. The five steps below give a repeated message the chance to appear.
  rb.mass = NAN;
  rb.centerOfMass = {NAN, 0.f, 0.f};
  steps(5);
  int said = 0;
  for (const auto& line : logs.lines())
    said += line.find("/Ball: mass must be above 0") != std::string::npos;
  EXPECT_EQ(said, 1) << "said once, not every step";
  EXPECT_TRUE(logs.containsText("/Ball: centerOfMass is not a number"));
  EXPECT_TRUE(std::isfinite(b.transform().position().x));
  rb.addForce({2.f, 0.f, 0.f}, physics::ForceMode::Impulse);
  // An impulse of 2 on the kept mass of 2 gives a speed of 1 at once, without a step in between. A
  // NaN mass would have made the velocity NaN as well.
  EXPECT_NEAR(rb.velocity().x, 1.f, 1e-5f) << "still 2 kg";
}

TEST_F(Colliders, SceneFilesSetTheirFields) {
  // The file nests Door and Lamp under Bus, so loading has to build children with their own
  // components, and find() has to reach them by bare name.
  writeScene("S", R"({"objects": [
    {"name": "Bus", "components": [
       {"type": "RigidBody", "mass": 8000, "drag": 0.1, "angularDrag": 0.2, "useGravity": false,
        "isKinematic": true, "freezeRotation": true, "centerOfMass": [0, -0.5, 0]},
       {"type": "BoxCollider", "size": [2.5, 3, 12], "center": [0, 1, 0], "friction": 0.3,
        "bounciness": 0.1, "isTrigger": false}],
     "children": [
       {"name": "Door", "components": [{"type": "CapsuleCollider", "radius": 0.4, "height": 2.2,
                                         "isTrigger": true}]},
       {"name": "Lamp", "components": [{"type": "SphereCollider", "radius": 0.2}]}]}]})");
  ASSERT_TRUE(engine->scenes().loadNow("S"));
  SceneObject* bus = engine->find("Bus");
  ASSERT_NE(bus, nullptr);
  auto* rb = bus->getComponent<RigidBody>();
  ASSERT_NE(rb, nullptr);
  // Values that binary floats hold exactly, such as 8000, -0.5 and 2.5, are compared with ==.
  // Those like 0.1, which are rounded on the way from decimal text, use EXPECT_FLOAT_EQ, which
  // allows a few units in the last place.
  EXPECT_EQ(rb->mass, 8000.f);
  EXPECT_FLOAT_EQ(rb->drag, 0.1f);
  EXPECT_FLOAT_EQ(rb->angularDrag, 0.2f);
  EXPECT_FALSE(rb->useGravity);
  EXPECT_TRUE(rb->isKinematic);
  EXPECT_TRUE(rb->freezeRotation);
  EXPECT_EQ(rb->centerOfMass, glm::vec3(0.f, -0.5f, 0.f));
  auto* body = bus->getComponent<BoxCollider>();
  EXPECT_EQ(body->size, glm::vec3(2.5f, 3.f, 12.f));
  EXPECT_EQ(body->center, glm::vec3(0.f, 1.f, 0.f));
  EXPECT_FLOAT_EQ(body->friction, 0.3f);
  EXPECT_FLOAT_EQ(body->bounciness, 0.1f);
  auto* door = engine->find("Door")->getComponent<CapsuleCollider>();
  EXPECT_FLOAT_EQ(door->radius, 0.4f);
  EXPECT_FLOAT_EQ(door->height, 2.2f);
  EXPECT_TRUE(door->isTrigger);
  EXPECT_FLOAT_EQ(engine->find("Lamp")->getComponent<SphereCollider>()->radius, 0.2f);
  // The checks above read the loaded fields alone; after one step the body and the door's trigger
  // must also have entered the physics world.
  steps(1);
  EXPECT_TRUE(rb->inWorld());
  EXPECT_TRUE(door->inWorld());
}

}  // namespace
