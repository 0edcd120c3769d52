#pragma once
// The see-through extras drawn after the meshes: particles, lens flares and 3D text, as quads
// built on the CPU each frame, depth-tested against the scene but not written to depth.
#include "platform/render/gl.h"

#include <string>
#include <vector>

#include "platform/render/particle_system.h"
#include "platform/render/sprites.h"
#include "platform/render/stream_buffer.h"

namespace render {

class GpuCache;
struct SceneList;
struct View;
class Environment;

class SpritePass {
 public:
  SpritePass() = default;
  ~SpritePass();
  SpritePass(const SpritePass&) = delete;
  SpritePass& operator=(const SpritePass&) = delete;

  bool init(std::string* error);
  // Returns the number of quads drawn. 3D text needs the window's ImGui context to be current.
  int draw(const SceneList& list, const View& view, const Environment& env, GpuCache& cache);

 private:
  void flush(GLuint texture, bool additive);

  GLuint program_ = 0, vao_ = 0;
  StreamBuffer vbo_;
  GLint viewProjection_ = -1, cameraPosition_ = -1, fogDensity_ = -1, texture_ = -1, additive_ = -1,
        fogColor_ = -1;
  std::vector<SpriteVertex> vertices_;
  std::vector<const ParticleSystem::Particle*> order_;  // kept: far-to-near scratch
};

}  // namespace render
