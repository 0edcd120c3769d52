/*
 * Describes the body and collider types to the engine's type registry, so their fields can be
 * reached by name. The fields shared by all colliders are described once and the three shapes take
 * them as their base.
 */
#include "platform/engine/type_registry.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace physics {

void registerTypes() {
  // Bound as plain members: isKinematic and freezeRotation set this way don't go through the
  // setters that apply them to a live body at once.
  engine::describeType<RigidBody>("RigidBody")
      .field("mass", &RigidBody::mass)
      .field("drag", &RigidBody::drag)
      .field("angularDrag", &RigidBody::angularDrag)
      .field("useGravity", &RigidBody::useGravity)
      .field("isKinematic", &RigidBody::isKinematic)
      .field("freezeRotation", &RigidBody::freezeRotation)
      .field("centerOfMass", &RigidBody::centerOfMass);
  // Collider fields are read on entering the world, so a change to one already inside takes effect
  // after Refresh.
  engine::describeType<Collider>("Collider")
      .field("isTrigger", &Collider::isTrigger)
      .field("center", &Collider::center)
      .field("friction", &Collider::friction)
      .field("bounciness", &Collider::bounciness)
      .op("Refresh", &Collider::refresh);
  engine::describeType<BoxCollider>("BoxCollider")
      .base<Collider>()
      .field("size", &BoxCollider::size);
  engine::describeType<SphereCollider>("SphereCollider")
      .base<Collider>()
      .field("radius", &SphereCollider::radius);
  engine::describeType<CapsuleCollider>("CapsuleCollider")
      .base<Collider>()
      .field("radius", &CapsuleCollider::radius)
      .field("height", &CapsuleCollider::height);
}

}  // namespace physics
