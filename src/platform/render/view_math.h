#pragma once
// Cameras and the sun's shadow view as matrices. A camera looks along its forward (+Z) axis with
// +X to the right of the picture and +Y up (the world is left-handed, as the transforms are).
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace render {

struct View {
  glm::mat4 view{1.f};
  glm::mat4 projection{1.f};
  glm::mat4 viewProjection{1.f};
  glm::vec3 position{0.f};
  glm::vec3 forward{0.f, 0.f, 1.f};
  glm::vec3 right{1.f, 0.f, 0.f};
  glm::vec3 up{0.f, 1.f, 0.f};
};

// Field of view in degrees (vertical); values out of range are brought back to sane ones.
View cameraView(glm::vec3 position, glm::quat rotation, float fovDegrees, float nearClip,
                float farClip, float aspect);

// An orthographic view along `lightDirection` covering a sphere of `radius` round `focus`,
// snapped to whole shadow-map texels so that shadows do not shimmer as the camera moves.
glm::mat4 shadowViewProjection(glm::vec3 lightDirection, glm::vec3 focus, float radius,
                               int mapSize);

// False when a sphere lies wholly outside the volume that `viewProjection` maps to the clip cube.
bool sphereInView(const glm::mat4& viewProjection, glm::vec3 centre, float radius);

}  // namespace render
