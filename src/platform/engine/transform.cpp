/*
 * Derives world poses from three stored local values and converts back. Nothing world-space is
 * cached: each world getter recurses through the parents to the root, so a change to an ancestor
 * shows at the next call. The setters store their result relative to the current parent.
 */
#include "platform/engine/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/object.h"

namespace engine {

glm::mat4 Transform::localMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1.f), localPosition);
  m *= glm::mat4_cast(localRotation);
  return glm::scale(m, localScale);
}

glm::mat4 Transform::worldMatrix() const {
  const SceneObject* p = owner_.parent();
  return p ? p->transform().worldMatrix() * localMatrix() : localMatrix();
}

glm::vec3 Transform::position() const {
  const SceneObject* p = owner_.parent();
  if (!p) return localPosition;
  return glm::vec3(p->transform().worldMatrix() * glm::vec4(localPosition, 1.f));
}

glm::quat Transform::rotation() const {
  const SceneObject* p = owner_.parent();
  return p ? p->transform().rotation() * localRotation : localRotation;
}

void Transform::setPosition(const glm::vec3& world) {
  const SceneObject* p = owner_.parent();
  // Undoing the parent's matrix needs it to be invertible, so no zero scale above. With a parent
  // at x 10 and scale 2, world x 12 is stored as 1, which position() turns back into 12.
  localPosition =
      p ? glm::vec3(glm::inverse(p->transform().worldMatrix()) * glm::vec4(world, 1.f)) : world;
}

void Transform::setRotation(const glm::quat& world) {
  const SceneObject* p = owner_.parent();
  localRotation = p ? glm::inverse(p->transform().rotation()) * world : world;
}

glm::vec3 Transform::forward() const {
  return rotation() * glm::vec3(0.f, 0.f, 1.f);
}
glm::vec3 Transform::right() const {
  return rotation() * glm::vec3(1.f, 0.f, 0.f);
}
glm::vec3 Transform::up() const {
  return rotation() * glm::vec3(0.f, 1.f, 0.f);
}

glm::vec3 Transform::eulerAngles() const {
  return glm::degrees(glm::eulerAngles(rotation()));
}
glm::vec3 Transform::localEulerAngles() const {
  return glm::degrees(glm::eulerAngles(localRotation));
}
void Transform::setLocalEulerAngles(const glm::vec3& degrees) {
  localRotation = glm::quat(glm::radians(degrees));
}
void Transform::rotate(const glm::vec3& localDegrees) {
  // The new turn goes on the right so that it acts about the object's own axes; on the left it
  // would act about the parent's.
  localRotation = localRotation * glm::quat(glm::radians(localDegrees));
}

}  // namespace engine
