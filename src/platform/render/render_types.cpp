/*
 * Calls the static describe of the camera and of the renderer's component types in turn, so that a
 * single call covers them all.
 */
#include "platform/render/render_types.h"

#include "platform/engine/camera.h"
#include "platform/render/animator.h"
#include "platform/render/lens_flare.h"
#include "platform/render/lighting.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/text3d.h"

namespace render {

void registerTypes() {
  engine::Camera::describe();
  MeshRenderer::describe();
  Light::describe();
  Environment::describe();
  ParticleSystem::describe();
  LensFlare::describe();
  Text3D::describe();
  Animator::describe();
}

}  // namespace render
