#pragma once
// Bullet shapes for our colliders, sized by the collider's fields and its object's scale.
#include <memory>
#include <string>

#include <glm/vec3.hpp>

class btCollisionShape;

namespace physics {
class Collider;
}

namespace physics::detail {

// Null, with the reason in `error`, when the fields describe no solid shape.
std::unique_ptr<btCollisionShape> makeShape(const Collider& c, const glm::vec3& scale,
                                            std::string* error);

}  // namespace physics::detail
