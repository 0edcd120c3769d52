#pragma once
// Colliders. A collider's body is the RigidBody on its object or its nearest ancestor; a
// collider with no body anywhere above it is static (a track piece). Several colliders under one
// body form a compound. A trigger collider reports enter / stay / leave to the behaviours of both
// objects (the trigger's object and the other collider's object); solid contacts report their
// beginning. Fields and the pose are read when the collider enters the world (static colliders
// stay where they were: give a moving one a kinematic RigidBody); refresh() re-reads them.
#include <glm/vec3.hpp>

#include "platform/engine/component.h"

namespace physics {

namespace detail {
struct ColliderRecord;
struct Access;
}  // namespace detail

class RigidBody;

enum class ShapeKind { Box, Sphere, Capsule };

class Collider : public engine::Behaviour {
 public:
  bool isTrigger = false;
  glm::vec3 center{0.f};  // local offset
  float friction = 0.6f;
  float bounciness = 0.f;

  ~Collider() override;

  RigidBody* attachedRigidbody() const;  // own or nearest ancestor's; null when static
  virtual ShapeKind shape() const = 0;
  void refresh();  // leaves the world; rejoins at the next step with its fields, pose and body
  bool inWorld() const { return record_ != nullptr; }

 protected:
  void onEnabled() override;
  void onDisabled() override;

 private:
  friend struct detail::Access;
  detail::ColliderRecord* record_ = nullptr;
  bool pending_ = false;
  bool waiting_ = false;   // its body is switched off: joins when the body does
  bool rejected_ = false;  // bad fields, logged: out of the world until refresh()
};

class BoxCollider : public Collider {
 public:
  glm::vec3 size{1.f};
  ShapeKind shape() const override { return ShapeKind::Box; }
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  ShapeKind shape() const override { return ShapeKind::Sphere; }
};

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.f;  // end to end, along the local Y axis
  ShapeKind shape() const override { return ShapeKind::Capsule; }
};

// One contact at the moment two solid colliders begin touching.
struct Contact {
  Collider* collider;  // the collider of the object receiving the report
  Collider* other;
  glm::vec3 point;
  glm::vec3 normal;     // from other towards collider
  float relativeSpeed;  // along the normal at first touch
};

}  // namespace physics
