/*
 * Finds the current engine's main camera and describes the camera's fields by name.
 */
#include "platform/engine/camera.h"

#include "platform/engine/engine.h"

namespace engine {

Camera* Camera::main() {
  // Gives null before an engine exists, where Engine::current() would assert.
  Engine* e = Engine::currentOrNull();
  Camera* c = e ? e->findObjectOfType<Camera>() : nullptr;
  return c && c->isMain ? c : nullptr;
}

void Camera::describe() {
  describeType<Camera>("Camera")
      .field("fieldOfView", &Camera::fieldOfView)
      .field("nearClip", &Camera::nearClip)
      .field("farClip", &Camera::farClip)
      .field("isMain", &Camera::isMain);
}

}  // namespace engine
