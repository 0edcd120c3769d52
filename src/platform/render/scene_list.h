#pragma once
// What one frame draws, gathered from the shown objects of the scene and its survivors: every
// switched-on renderer, light, particle system, flare and 3D text, in the order they are drawn.
#include <cstddef>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/render/mesh.h"

namespace engine {
class Engine;
}

namespace render {

class MeshRenderer;
class Light;
class Environment;
class ParticleSystem;
class LensFlare;
class Text3D;

struct MeshDraw {
  MeshRenderer* renderer;
  glm::mat4 model;
  PrimitiveShape shape;
  float distance;     // from the camera to the object
  float radius;       // of a world sphere round the object's position that holds the mesh
  std::size_t order;  // in the walk of the hierarchy: ties in the sorts keep it
};

struct SceneList {
  std::vector<MeshDraw> opaque;                  // by queue, then near to far
  std::vector<MeshDraw> transparent;             // by queue, then far to near
  std::vector<const Light*> lights;              // hierarchy order
  const Environment* environment = nullptr;      // the first
  std::vector<const ParticleSystem*> particles;  // far to near
  std::vector<const LensFlare*> flares;
  std::vector<const Text3D*> texts;
};

SceneList collectScene(const engine::Engine& engine, glm::vec3 cameraPosition);
// The same into `out`, whose lists keep their room from frame to frame.
void collectScene(const engine::Engine& engine, glm::vec3 cameraPosition, SceneList& out);

}  // namespace render
