/*
 * Draws particles, then flares, then 3D text, all through one program and one vertex buffer. Each
 * group is built as triangles in `vertices_`, and flush() uploads them, draws them with one
 * texture and blend mode, and empties the list for the next group. draw() sets the program, vertex
 * array and blending that flush() relies on, so flush() has no use outside it. The vectors are
 * members so that their storage carries over between frames.
 */
#include "platform/render/sprite_pass.h"

#include <imgui.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/engine/object.h"
#include "platform/render/gl_program.h"
#include "platform/render/gpu_cache.h"
#include "platform/render/lens_flare.h"
#include "platform/render/lighting.h"
#include "platform/render/particle_system.h"
#include "platform/render/scene_list.h"
#include "platform/render/shader_sources.h"
#include "platform/render/text3d.h"
#include "platform/render/ui_font.h"
#include "platform/render/vertex_layout.h"
#include "platform/render/view_math.h"

namespace render {

SpritePass::~SpritePass() {
  if (program_) glDeleteProgram(program_);
  glDeleteVertexArrays(1, &vao_);
}

bool SpritePass::init(std::string* error) {
  program_ = gl::buildProgram("sprite", glsl::kSpriteVertex, glsl::kSpriteFragment, error);
  if (!program_) return false;
  viewProjection_ = glGetUniformLocation(program_, "uViewProjection");
  cameraPosition_ = glGetUniformLocation(program_, "uCameraPosition");
  fogDensity_ = glGetUniformLocation(program_, "uFogDensity");
  texture_ = glGetUniformLocation(program_, "uTexture");
  additive_ = glGetUniformLocation(program_, "uAdditive");
  fogColor_ = glGetUniformLocation(program_, "uFogColor");

  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  vbo_.fill(GL_ARRAY_BUFFER, nullptr, 0);
  gl::pointAttributes({{0, 3, offsetof(SpriteVertex, position)},
                       {1, 2, offsetof(SpriteVertex, uv)},
                       {2, 4, offsetof(SpriteVertex, color)}},
                      static_cast<GLsizei>(sizeof(SpriteVertex)));
  glBindVertexArray(0);
  return true;
}

// Needs the sprite program and vertex array bound. An empty batch returns before touching any GL
// state.
void SpritePass::flush(GLuint texture, bool additive) {
  if (vertices_.empty()) return;
  vbo_.fill(GL_ARRAY_BUFFER, vertices_.data(), vertices_.size() * sizeof(SpriteVertex));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glUniform1i(additive_, additive ? 1 : 0);
  // Additive sprites add their colour times alpha to what is there, so their order does not
  // matter; the others cover it in proportion to alpha.
  glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  vertices_.clear();
}

int SpritePass::draw(const SceneList& list, const View& v, const Environment& env,
                     GpuCache& cache) {
  // Returns before any state is set, so the resets at the end are skipped as well.
  if (list.particles.empty() && list.flares.empty() && list.texts.empty()) return 0;
  glUseProgram(program_);
  glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(v.viewProjection));
  glUniform3fv(cameraPosition_, 1, glm::value_ptr(v.position));
  glUniform1f(fogDensity_, std::max(env.fogDensity, 0.f));
  glUniform3fv(fogColor_, 1, glm::value_ptr(glm::vec3(env.fogColor)));
  glUniform1i(texture_, 0);
  glBindVertexArray(vao_);
  glEnable(GL_DEPTH_TEST);
  // Without this, a near quad's transparent corners would hide quads drawn after it.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  int quads = 0;

  std::vector<const ParticleSystem::Particle*>& order = order_;
  for (const ParticleSystem* ps : list.particles) {
    const float life = ps->lifetimeSeconds();
    // Pointers are sorted rather than particles, leaving the system's own order alone. Sorting is
    // within one system; the systems themselves follow the list's order.
    order.clear();
    for (const auto& p : ps->particles()) order.push_back(&p);
    if (!ps->additive)  // covering particles blend right only far to near
      std::sort(order.begin(), order.end(), [&](auto* a, auto* b) {
        return glm::distance(a->position, v.position) > glm::distance(b->position, v.position);
      });
    for (const auto* p : order) {
      const glm::vec4 c = glm::mix(ps->color, ps->endColor, std::clamp(p->age / life, 0.f, 1.f));
      addQuad(vertices_, p->position, v.right, v.up, std::max(ps->size, 0.f), c);
    }
    quads += static_cast<int>(order.size());
    // One flush per system, since `additive` can differ from one to the next.
    flush(cache.softDisc(), ps->additive);
  }

  for (const LensFlare* f : list.flares) {
    // Brightness scales both width and alpha: at 0.5 a flare of size 2 is drawn 1 wide with half
    // its alpha. Above 1 the width keeps growing while alpha stops at 1.
    const float b = std::max(f->brightness, 0.f);
    const float size = std::max(f->size, 0.f) * b;
    glm::vec3 at = f->object().transform().position();
    // The lift is half the drawn size but at most half the distance: size 2 moves by 1 from 10
    // away, and by 0.5 from 1 away. The glow thus never reaches the eye, and the distance check
    // avoids dividing by zero.
    const glm::vec3 toEye = v.position - at;
    const float dist = glm::length(toEye);
    // Lifted towards the eye so that the lamp's own housing does not hide the glow.
    if (dist > 1e-3f) at += toEye / dist * std::min(size * 0.5f, dist * 0.5f);
    glm::vec4 c = f->color;
    c.a = std::clamp(c.a * b, 0.f, 1.f);
    addQuad(vertices_, at, v.right, v.up, size, c);
    ++quads;
  }
  flush(cache.glow(), true);

  const ImFont* font = uiFont(128.f);
  if (font && !list.texts.empty()) {
    // ImGui's texture id is read here as a GL texture name; zero means there is no atlas to draw
    // with.
    const auto atlas =
        static_cast<GLuint>(reinterpret_cast<std::intptr_t>(ImGui::GetIO().Fonts->TexID));
    for (const Text3D* t : list.texts) {
      const auto& tr = t->object().transform();
      const glm::vec3 right = t->faceCamera ? v.right : tr.right();
      const glm::vec3 up = t->faceCamera ? v.up : tr.up();
      addText(vertices_, *font, t->text, tr.position(), right, up, std::max(t->size, 0.f),
              t->alignment, t->color);
    }
    // The flushes above left the list empty, so it now holds text alone, at six vertices a quad.
    quads += static_cast<int>(vertices_.size() / 6);
    if (atlas) flush(atlas, false);
    // Without an atlas nothing was flushed, and the leftover text would join the next draw's first
    // batch.
    vertices_.clear();
  }

  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  return quads;
}

}  // namespace render
