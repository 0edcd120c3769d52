/*
 * Paints the sky in two layers that share one set of linear colours, taken from the environment
 * and the sun light on each draw. The CPU builds a coloured grid over the whole screen, which is
 * uploaded and drawn first; then, if the sun's disc is in view, a small rectangle is drawn over
 * it. The rectangle is opaque and replaces the grid's pixels, so its shader has to give the same
 * sky as the grid wherever the disc fades out. A successful init() must come before draw(), with
 * the GL context current for both.
 */
#include "platform/render/sky_pass.h"

#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

#include "platform/engine/engine.h"
#include "platform/render/gl_program.h"
#include "platform/render/lighting.h"
#include "platform/render/vertex_layout.h"
#include "platform/render/view_math.h"

namespace render {
namespace {

// Depth z / w is 1, the far plane, and the constant w makes the colours interpolate linearly
// across the screen.
const char* const kGridVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec3 aColor;
out vec3 vColor;
void main() {
  vColor = aColor;
  gl_Position = vec4(aPosition, 1.0, 1.0);
}
)";

const char* const kGridFragment = R"(
in vec3 vColor;
out vec4 oColor;
void main() { oColor = vec4(vColor, 1.0); }
)";

// The disc's rectangle, shaded per pixel with the whole sky formula (the same as skyColor()).
const char* const kDiscVertex = R"(
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec4 uRect;  // clip space: x0, y0, x1, y1
out vec3 vDirection;
void main() {
  vec2 p = mix(uRect.xy, uRect.zw, vec2(gl_VertexID & 1, gl_VertexID >> 1));
  // The far plane's points are affine in screen position, so the view ray interpolates exactly.
  vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
  vDirection = far.xyz / far.w - uCameraPosition;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Keep every constant in step with skyColor(), or the rectangle's edge shows against the grid.
// There is no test for a missing sun, because draw() uses this program only when there is one.
const char* const kDiscFragment = R"(
in vec3 vDirection;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uFogColor;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
out vec4 oColor;
void main() {
  vec3 dir = normalize(vDirection);
  float y = dir.y;
  vec3 c = y >= 0.0 ? mix(uHorizon, uTop, pow(smoothstep(0.0, 0.7, y), 0.7))
                    : mix(uHorizon, uGround, smoothstep(0.0, -0.2, y));
  c = mix(c, uFogColor, exp2(-abs(y) * 20.198) * 0.7);
  if (y >= -0.02) {
    float s = max(dot(dir, -uSunDirection), 0.0);
    float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4;
    float glow = s8 * s8 * s8 * 0.25;
    float disc = s > 0.995 ? pow(s, 2000.0) * 6.0 : 0.0;
    c += uSunColor * (disc + glow);
  }
  oColor = vec4(pow(clamp(c, 0.0, 1.0), vec3(1.0 / 2.2)), 1.0);
}
)";

// A null `sun` leaves the default direction and a black sun colour, with hasSun false to turn off
// both glow and disc. Intensity can push the sun colour above 1; it is clamped only when
// gamma-encoded.
SkyLook lookOf(const Environment& env, const Light* sun) {
  SkyLook look;
  look.top = linearColor(env.skyTopColor);
  look.horizon = linearColor(env.skyHorizonColor);
  look.ground = linearColor(env.groundColor);
  look.fog = linearColor(env.fogColor);
  look.hasSun = sun != nullptr;
  if (sun) {
    look.sunDirection = sun->object().transform().forward();
    look.sunColor = linearColor(sun->color) * sun->intensity;
  }
  return look;
}

}  // namespace

SkyPass::~SkyPass() {
  for (GLuint p : {gridProgram_, discProgram_})
    if (p) glDeleteProgram(p);
  for (GLuint a : {gridVao_, discVao_})
    if (a) glDeleteVertexArrays(1, &a);
}

bool SkyPass::init(std::string* error) {
  gridProgram_ = gl::buildProgram("sky", kGridVertex, kGridFragment, error);
  discProgram_ = gl::buildProgram("sun disc", kDiscVertex, kDiscFragment, error);
  if (!gridProgram_ || !discProgram_) return false;
  auto u = [this](const char* n) { return glGetUniformLocation(discProgram_, n); };
  disc_ = {u("uInverseViewProjection"),
           u("uCameraPosition"),
           u("uRect"),
           u("uTop"),
           u("uHorizon"),
           u("uGround"),
           u("uFogColor"),
           u("uSunDirection"),
           u("uSunColor")};

  glGenVertexArrays(1, &gridVao_);
  glBindVertexArray(gridVao_);
  // An empty fill only creates and binds the buffer, which pointAttributes() needs so that the
  // vertex array records it. Later growth keeps the same buffer name, so this setup stays valid.
  vertices_.fill(GL_ARRAY_BUFFER, nullptr, 0);
  indices_.fill(GL_ELEMENT_ARRAY_BUFFER, nullptr, 0);  // the vertex array keeps this binding
  const auto stride = static_cast<GLsizei>(sizeof(SkyVertex));
  gl::pointAttributes({{0, 2, offsetof(SkyVertex, x)}, {1, 3, offsetof(SkyVertex, r)}}, stride);
  // Has no attributes, since the disc's corners come from gl_VertexID, but a core profile still
  // wants a vertex array bound to draw.
  glGenVertexArrays(1, &discVao_);
  glBindVertexArray(0);
  return true;
}

void SkyPass::draw(const View& view, const Environment& env, const Light* sun) {
  if (!gridProgram_) return;
  const SkyLook look = lookOf(env, sun);
  buildSkyGrid(view, look, &grid_);

  glEnable(GL_DEPTH_TEST);
  // The sky's depth equals the default clear value of 1, so GL_LESS would reject it even where no
  // mesh was drawn.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glUseProgram(gridProgram_);
  // Bound before the index fill, since the element buffer binding belongs to whichever vertex
  // array is current.
  glBindVertexArray(gridVao_);
  vertices_.fill(GL_ARRAY_BUFFER, grid_.vertices.data(), grid_.vertices.size() * sizeof(SkyVertex));
  indices_.fill(GL_ELEMENT_ARRAY_BUFFER, grid_.indices.data(),
                grid_.indices.size() * sizeof(std::uint16_t));
  // 16-bit indices suffice: the grid has at most 64 rows of 48 columns, 3072 vertices.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(grid_.indices.size()), GL_UNSIGNED_SHORT,
                 nullptr);

  glm::vec4 rect;
  if (look.hasSun && sunDiscRect(view.viewProjection, look.sunDirection, &rect)) {
    glUseProgram(discProgram_);
    const glm::mat4 inv = glm::inverse(view.viewProjection);
    glUniformMatrix4fv(disc_.inverseViewProjection, 1, GL_FALSE, glm::value_ptr(inv));
    glUniform3fv(disc_.cameraPosition, 1, glm::value_ptr(view.position));
    glUniform4fv(disc_.rect, 1, glm::value_ptr(rect));
    glUniform3fv(disc_.top, 1, glm::value_ptr(look.top));
    glUniform3fv(disc_.horizon, 1, glm::value_ptr(look.horizon));
    glUniform3fv(disc_.ground, 1, glm::value_ptr(look.ground));
    glUniform3fv(disc_.fogColor, 1, glm::value_ptr(look.fog));
    glUniform3fv(disc_.sunDirection, 1, glm::value_ptr(look.sunDirection));
    glUniform3fv(disc_.sunColor, 1, glm::value_ptr(look.sunColor));
    glBindVertexArray(discVao_);
    // Vertex ids 0 to 3 give the corners (x0, y0), (x1, y0), (x0, y1), (x1, y1), in strip order.
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  }
  // glClear obeys the depth mask too, so leaving it off would stop a later depth clear from
  // working.
  glDepthMask(GL_TRUE);
}

}  // namespace render
