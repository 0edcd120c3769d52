#pragma once
// Draws the scene from the main camera with OpenGL 3.3: the sky, the sun's shadow map, opaque
// meshes near to far, transparent meshes far to near, particles, flares and 3D text. Needs the
// window's GL context to be current.
#include "platform/render/gl.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Engine;
}

namespace render {

class SceneRenderer {
 public:
  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  bool init(std::string* error);  // false when a program does not build
  // Into the framebuffer bound now, `width` x `height` pixels; with no camera, a plain backdrop.
  // `beforeTarget` runs once, before anything is drawn into that framebuffer (after the shadow
  // pass): a window that has held back its last frame's swap presents it there.
  void draw(const engine::Engine* engine, int width, int height,
            const std::function<void()>& beforeTarget = {});

  struct Stats {
    int meshes = 0;
    int sprites = 0;
  };
  const Stats& lastFrame() const { return stats_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  Stats stats_;
};

}  // namespace render
