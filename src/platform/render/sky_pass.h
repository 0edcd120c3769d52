#pragma once
// The sky, drawn after the opaque meshes at the far plane, so that it only fills what they left
// uncovered: a grid whose colours come from the CPU (sky_grid.h), and the sun's disc shaded per
// pixel in a small rectangle round it when it is in view.
#include "platform/render/gl.h"

#include <string>

#include "platform/render/sky_grid.h"
#include "platform/render/stream_buffer.h"

namespace render {

struct View;
class Environment;
class Light;

class SkyPass {
 public:
  SkyPass() = default;
  ~SkyPass();
  SkyPass(const SkyPass&) = delete;
  SkyPass& operator=(const SkyPass&) = delete;

  bool init(std::string* error);
  // Leaves depth writes on, blending and face culling off.
  void draw(const View& view, const Environment& env, const Light* sun);

 private:
  GLuint gridProgram_ = 0, discProgram_ = 0, gridVao_ = 0, discVao_ = 0;
  StreamBuffer vertices_, indices_;
  struct {
    GLint inverseViewProjection, cameraPosition, rect, top, horizon, ground, fogColor, sunDirection,
        sunColor;
  } disc_{};
  SkyGrid grid_;
};

}  // namespace render
