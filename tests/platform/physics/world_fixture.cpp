/*
 * Builds the small physics worlds the tests run in and keeps the list of what their probes hear.
 * That list outlives a single test, so the fixture empties it on construction. Objects from box()
 * have no body and stay static; those from ball() can move.
 */
#include "world_fixture.h"

#include "platform/engine/object.h"

namespace physics_testing {

std::vector<std::string>& reports() {
  static std::vector<std::string> r;
  return r;
}

int reportCount(const std::string& entry) {
  int n = 0;
  for (const auto& r : reports()) n += r == entry;
  return n;
}

void Probe::onTriggerEnter(physics::Collider& other) {
  // Recorded first, since atEnter may hide or destroy objects.
  note("enter", other);
  if (atEnter) atEnter(*this, other);
}

void Probe::onContactBegin(const physics::Contact& c) {
  note("begin", *c.other);
  contacts.push_back(c);
}

void Probe::note(const char* kind, physics::Collider& other) {
  reports().push_back(object().name() + ":" + kind + ":" + other.object().name());
}

WorldFixture::WorldFixture() {
  physics::registerTypes();
  engine->addSubsystem(&world);
  reports().clear();
}

WorldFixture::~WorldFixture() {
  // world is a member here and dies before the base class's engine would, hence the explicit
  // reset.
  engine.reset();
}  // the scene goes while the world is there

void WorldFixture::steps(int n) {
  // Half a step short of the target, so rounding cannot add or lose a frame: n = 3 aims at 0.05,
  // passed by the third frame at 0.06.
  const double until = engine->clock().physicsTime + (n - 0.5) * 0.02;
  while (engine->clock().physicsTime < until) engine->frame(0.02);
}

engine::SceneObject& WorldFixture::box(const std::string& name, const glm::vec3& position,
                                       const glm::vec3& size, bool trigger) {
  engine::SceneObject& o = engine->createObject(name);
  o.transform().localPosition = position;
  auto& c = o.addComponent<physics::BoxCollider>();
  c.size = size;
  c.isTrigger = trigger;
  return o;
}

engine::SceneObject& WorldFixture::ball(const std::string& name, const glm::vec3& position,
                                        float mass, bool gravity) {
  engine::SceneObject& o = engine->createObject(name);
  o.transform().localPosition = position;
  auto& rb = o.addComponent<physics::RigidBody>();
  rb.mass = mass;
  rb.useGravity = gravity;
  o.addComponent<physics::SphereCollider>().radius = 0.5f;
  return o;
}

}  // namespace physics_testing
