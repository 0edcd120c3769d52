#include "platform/render/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <limits>
#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/render/gl_program.h"
#include "platform/render/gpu_cache.h"
#include "platform/render/lighting.h"
#include "platform/render/mesh_batches.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/placed_batches.h"
#include "platform/render/scene_list.h"
#include "platform/render/shader_sources.h"
#include "platform/render/sky_pass.h"
#include "platform/render/sprite_pass.h"
#include "platform/render/stream_buffer.h"
#include "platform/render/vertex_layout.h"
#include "platform/render/view_math.h"

namespace render {
namespace {

// 8.9 cm texels, as sharp as a 1024 map over 45 m; shadows end about 58 m ahead, where the fog
// has begun. The map's depth pass is on a software rasteriser's critical path: it must finish
// before the main pass that reads it, and its cost grows with the map's area.
constexpr int kShadowMapSize = 768;
constexpr float kShadowRadius = 34.f;                 // metres round the spot ahead of the camera
constexpr float kShadowReach = kShadowRadius * 1.7f;  // from the camera: 0.7 radii to the spot
// Bounds the arrays in useMeshProgram and the search for a shadow caster in draw. Both count from
// the front of list.lights, so the shadow light's index also names its slot in the uploaded
// arrays.
constexpr int kMaxLights = 4;

const Environment& defaultEnvironment() {
  static const Environment* d = new Environment();  // never freed: no teardown-order trouble
  return *d;
}

GLenum glFactor(BlendFactor f) {
  switch (f) {
    case BlendFactor::Zero:
      return GL_ZERO;
    case BlendFactor::One:
      return GL_ONE;
    case BlendFactor::DstColor:
      return GL_DST_COLOR;
    case BlendFactor::SrcColor:
      return GL_SRC_COLOR;
    case BlendFactor::OneMinusDstColor:
      return GL_ONE_MINUS_DST_COLOR;
    case BlendFactor::SrcAlpha:
      return GL_SRC_ALPHA;
    case BlendFactor::OneMinusSrcColor:
      return GL_ONE_MINUS_SRC_COLOR;
    case BlendFactor::DstAlpha:
      return GL_DST_ALPHA;
    case BlendFactor::OneMinusDstAlpha:
      return GL_ONE_MINUS_DST_ALPHA;
    case BlendFactor::SrcAlphaSaturate:
      return GL_SRC_ALPHA_SATURATE;
    case BlendFactor::OneMinusSrcAlpha:
      return GL_ONE_MINUS_SRC_ALPHA;
  }
  return GL_ONE;
}

struct MeshUniforms {
  GLint viewProjection, shadowMatrix, lightCount, lightDirection, lightColor, shadowLight,
      ambientSky, ambientGround, cameraPosition, fogColor, fogDensity;
};

// A program for every variant a batch can ask for: the shadowed ones are lit.
constexpr bool usedVariant(unsigned v) {
  return !(v & kVariantShadowed) || (v & kVariantLit);
}

const char* variantDefines(unsigned v) {
  static const char* const lines[kVariantCount] = {
      "",
      "#define TEXTURED\n",
      "#define LIT\n",
      "#define TEXTURED\n#define LIT\n",
      "",
      "",
      "#define LIT\n#define SHADOWED\n",
      "#define TEXTURED\n#define LIT\n#define SHADOWED\n"};
  return lines[v];
}

// Points the mesh programs' per-instance attributes, in MeshInstance's order, at the buffer bound
// to GL_ARRAY_BUFFER from instance `first`. Without `color` the colour is left to the vertices.
void pointInstanceAttributes(std::size_t first, bool enable, bool color) {
  constexpr std::size_t row = 4 * sizeof(float), normalRow = 3 * sizeof(float);
  constexpr auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
  const std::size_t base = first * sizeof(MeshInstance);
  gl::pointAttributes({{3, 4, offsetof(MeshInstance, model)},
                       {4, 4, offsetof(MeshInstance, model) + row},
                       {5, 4, offsetof(MeshInstance, model) + 2 * row},
                       {6, 4, offsetof(MeshInstance, model) + 3 * row},
                       {7, 3, offsetof(MeshInstance, normalMatrix)},
                       {8, 3, offsetof(MeshInstance, normalMatrix) + normalRow},
                       {9, 3, offsetof(MeshInstance, normalMatrix) + 2 * normalRow},
                       {11, 4, offsetof(MeshInstance, uv)}},
                      stride, base, enable, 1);
  if (color) gl::pointAttributes({{10, 4, offsetof(MeshInstance, color)}}, stride, base, enable, 1);
}

}  // namespace

struct SceneRenderer::Impl {
  GpuCache cache;
  GLuint meshPrograms[kVariantCount] = {};
  GLuint shadowProgram = 0;
  MeshUniforms mesh[kVariantCount]{};
  GLint shadowMatrix = -1;
  StreamBuffer instanceVbo;           // kept; refilled each frame
  std::vector<GLuint> instancedVaos;  // meshes whose VAO has the instance attributes switched on
  // This frame's instances and batches: shadow casters, opaque, blended.
  std::vector<MeshInstance> instances;
  std::vector<MeshBatch> shadowBatches, opaqueBatches, blendedBatches;
  // Kept from frame to frame so that a steady frame allocates nothing.
  SceneList list;
  std::vector<const MeshDraw*> picked;
  MeshBatcher batcher;
  // Two maps, used in turn: a frame's depth pass need not wait for the last frame's pixels,
  // which may still be reading the other.
  GLuint shadowFbos[2] = {}, shadowMaps[2] = {};
  int shadowTurn = 0;
  SpritePass sprites;
  SkyPass sky;
  // Software rasteriser only: the batches placed on the CPU (placed_batches.h), with ranges that
  // run beside shadowBatches and opaqueBatches.
  bool placing = false;
  std::vector<PlacedVertex> placedVertices;
  std::vector<std::uint32_t> placedIndices;
  std::vector<PlacedRange> shadowPlaced, opaquePlaced;
  StreamBuffer placedVbo, placedIbo;
  GLuint placedVao = 0, identityVbo = 0;

  ~Impl() {
    for (GLuint p : meshPrograms)
      if (p) glDeleteProgram(p);
    if (shadowProgram) glDeleteProgram(shadowProgram);
    glDeleteFramebuffers(2, shadowFbos);
    glDeleteTextures(2, shadowMaps);
    if (placedVao) glDeleteVertexArrays(1, &placedVao);
    if (identityVbo) glDeleteBuffers(1, &identityVbo);
  }

  bool build(std::string* error);
  bool buildShadowMap(GLuint* map, GLuint* fbo, std::string* error);
  void buildPlacedDraws();
  void prepare(const SceneList& list, const View& v, const glm::mat4* shadowMatrix);
  void place(const std::vector<MeshBatch>& batches, std::vector<PlacedRange>* ranges);
  void drawBatch(const MeshBatch& b, const PlacedRange& placed);
  void drawShadows(const glm::mat4& shadowMatrix);
  void useMeshProgram(const SceneList& list, const View& v, const Environment& env,
                      const glm::mat4& shadowMatrix, int shadowLight);
  // `placed`: beside `batches`, or empty. `flushBeyond`: a distance from the camera; the first
  // batch past it is preceded by a flush.
  void drawMeshes(const std::vector<MeshBatch>& batches, const std::vector<PlacedRange>& placed,
                  bool blended, float flushBeyond = std::numeric_limits<float>::infinity());
};

bool SceneRenderer::Impl::build(std::string* error) {
  auto u = [](GLuint p, const char* n) { return glGetUniformLocation(p, n); };
  for (unsigned v = 0; v < kVariantCount; ++v) {
    if (!usedVariant(v)) continue;
    const GLuint m = meshPrograms[v] =
        gl::buildProgram("mesh", variantDefines(v), glsl::kMeshVertex, glsl::kMeshFragment, error);
    if (!m) return false;
    mesh[v] = {u(m, "uViewProjection"), u(m, "uShadowMatrix"),  u(m, "uLightCount"),
               u(m, "uLightDirection"), u(m, "uLightColor"),    u(m, "uShadowLight"),
               u(m, "uAmbientSky"),     u(m, "uAmbientGround"), u(m, "uCameraPosition"),
               u(m, "uFogColor"),       u(m, "uFogDensity")};
    // The samplers' units never change.
    glUseProgram(m);
    glUniform1i(u(m, "uTexture"), 0);
    glUniform1i(u(m, "uShadowMap"), 1);
  }
  glUseProgram(0);
  shadowProgram = gl::buildProgram("shadow", glsl::kShadowVertex, glsl::kShadowFragment, error);
  if (!shadowProgram || !sky.init(error) || !sprites.init(error)) return false;
  shadowMatrix = u(shadowProgram, "uShadowMatrix");

  for (int i = 0; i < 2; ++i)
    if (!buildShadowMap(&shadowMaps[i], &shadowFbos[i], error)) return false;
  placing = gl::softwareRasteriser();
  if (placing) buildPlacedDraws();
  return true;
}

void SceneRenderer::Impl::buildPlacedDraws() {
  glGenVertexArrays(1, &placedVao);
  glBindVertexArray(placedVao);
  placedIbo.fill(GL_ELEMENT_ARRAY_BUFFER, nullptr, 0);  // made now: the VAO keeps the binding
  placedVbo.fill(GL_ARRAY_BUFFER, nullptr, 0);
  gl::pointAttributes({{0, 3, offsetof(PlacedVertex, position)},
                       {1, 3, offsetof(PlacedVertex, normal)},
                       {2, 2, offsetof(PlacedVertex, uv)},
                       {10, 4, offsetof(PlacedVertex, color)}},
                      static_cast<GLsizei>(sizeof(PlacedVertex)));
  const MeshInstance identity = identityInstance();
  glGenBuffers(1, &identityVbo);
  glBindBuffer(GL_ARRAY_BUFFER, identityVbo);
  glBufferData(GL_ARRAY_BUFFER, sizeof identity, &identity, GL_STATIC_DRAW);
  pointInstanceAttributes(0, true, false);
  glBindVertexArray(0);
}

bool SceneRenderer::Impl::buildShadowMap(GLuint* map, GLuint* fbo, std::string* error) {
  glGenTextures(1, map);
  glBindTexture(GL_TEXTURE_2D, *map);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0,
               GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, *fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, *map, 0);
  const GLenum noColor = GL_NONE;  // glDrawBuffer is not in OpenGL ES
  glDrawBuffers(1, &noColor);
  glReadBuffer(GL_NONE);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    if (error) *error = "the shadow-map framebuffer is incomplete";
    return false;
  }

  return true;
}

// Culls and batches everything the frame draws, and uploads every instance in one go.
void SceneRenderer::Impl::prepare(const SceneList& list, const View& v,
                                  const glm::mat4* shadowView) {
  instances.clear();
  shadowBatches.clear();
  opaqueBatches.clear();
  blendedBatches.clear();
  picked.clear();
  if (shadowView) {
    for (const MeshDraw& d : list.opaque)
      if (d.renderer->castShadows && sphereInView(*shadowView, glm::vec3(d.model[3]), d.radius))
        picked.push_back(&d);
    batcher.add(picked, true, &instances, &shadowBatches);
  }
  auto seen = [&](const std::vector<MeshDraw>& draws) {
    picked.clear();
    for (const MeshDraw& d : draws)
      if (sphereInView(v.viewProjection, glm::vec3(d.model[3]), d.radius)) picked.push_back(&d);
  };
  seen(list.opaque);
  batcher.add(picked, true, &instances, &opaqueBatches, shadowView);
  seen(list.transparent);
  batcher.add(picked, false, &instances, &blendedBatches, shadowView);
  instanceVbo.fill(GL_ARRAY_BUFFER, instances.data(), instances.size() * sizeof(MeshInstance));
  if (!placing) return;
  placedVertices.clear();
  placedIndices.clear();
  place(shadowBatches, &shadowPlaced);
  place(opaqueBatches, &opaquePlaced);
  glBindVertexArray(placedVao);  // the element buffer binding is the VAO's
  placedVbo.fill(GL_ARRAY_BUFFER, placedVertices.data(),
                 placedVertices.size() * sizeof(PlacedVertex));
  placedIbo.fill(GL_ELEMENT_ARRAY_BUFFER, placedIndices.data(),
                 placedIndices.size() * sizeof(std::uint32_t));
  glBindVertexArray(0);
}

void SceneRenderer::Impl::place(const std::vector<MeshBatch>& batches,
                                std::vector<PlacedRange>* ranges) {
  ranges->clear();
  for (const MeshBatch& b : batches) {
    const MeshData& mesh = cache.mesh(b.draw->shape).data;
    ranges->push_back(
        worthPlacing(b.count, mesh.vertices.size())
            ? placeInstances(mesh, &instances[b.first], b.count, &placedVertices, &placedIndices)
            : PlacedRange{});
  }
}

void SceneRenderer::Impl::drawBatch(const MeshBatch& b, const PlacedRange& placed) {
  if (placed.indexCount) {
    glBindVertexArray(placedVao);
    glDrawRangeElements(GL_TRIANGLES, placed.firstVertex, placed.lastVertex,
                        static_cast<GLsizei>(placed.indexCount), GL_UNSIGNED_INT,
                        reinterpret_cast<const void*>(placed.firstIndex * sizeof(std::uint32_t)));
    return;
  }
  const GpuMesh& m = cache.mesh(b.draw->shape);
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo.id());
  const bool fresh =
      std::find(instancedVaos.begin(), instancedVaos.end(), m.vao) == instancedVaos.end();
  if (fresh) instancedVaos.push_back(m.vao);
  pointInstanceAttributes(b.first, fresh, true);
  glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(b.count));
}

void SceneRenderer::Impl::drawShadows(const glm::mat4& shadowView) {
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbos[shadowTurn]);
  glViewport(0, 0, kShadowMapSize, kShadowMapSize);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glDisable(GL_CULL_FACE);  // open shapes (planes) cast too
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.f);
  glUseProgram(shadowProgram);
  glUniformMatrix4fv(shadowMatrix, 1, GL_FALSE, glm::value_ptr(shadowView));
  for (std::size_t i = 0; i < shadowBatches.size(); ++i)
    drawBatch(shadowBatches[i], placing ? shadowPlaced[i] : PlacedRange{});
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void SceneRenderer::Impl::useMeshProgram(const SceneList& list, const View& v,
                                         const Environment& env, const glm::mat4& shadowMatrix,
                                         int shadowLight) {
  const glm::vec3 ambient = linearColor(env.ambientColor) * std::max(env.ambientIntensity, 0.f);
  const glm::vec3 ground = ambient * 0.45f + linearColor(env.groundColor) * 0.12f;
  glm::vec3 dirs[kMaxLights], colors[kMaxLights];
  int count = 0;
  for (const Light* l : list.lights) {
    if (count == kMaxLights) break;
    dirs[count] = glm::normalize(l->object().transform().forward());
    colors[count] = linearColor(l->color) * std::max(l->intensity, 0.f);
    ++count;
  }
  // Every variant's copy: a frame's batches switch between them.
  for (unsigned i = 0; i < kVariantCount; ++i) {
    if (!meshPrograms[i]) continue;
    const MeshUniforms& m = mesh[i];
    glUseProgram(meshPrograms[i]);
    glUniformMatrix4fv(m.viewProjection, 1, GL_FALSE, glm::value_ptr(v.viewProjection));
    glUniformMatrix4fv(m.shadowMatrix, 1, GL_FALSE, glm::value_ptr(shadowMatrix));
    glUniform3fv(m.cameraPosition, 1, glm::value_ptr(v.position));
    glUniform3fv(m.ambientSky, 1, glm::value_ptr(ambient));
    glUniform3fv(m.ambientGround, 1, glm::value_ptr(ground));
    glUniform3fv(m.fogColor, 1, glm::value_ptr(linearColor(env.fogColor)));
    glUniform1f(m.fogDensity, std::max(env.fogDensity, 0.f));
    glUniform1i(m.lightCount, count);
    if (count) {
      glUniform3fv(m.lightDirection, count, glm::value_ptr(dirs[0]));
      glUniform3fv(m.lightColor, count, glm::value_ptr(colors[0]));
    }
    glUniform1i(m.shadowLight, shadowLight);
  }
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowMaps[shadowTurn]);
}

void SceneRenderer::Impl::drawMeshes(const std::vector<MeshBatch>& batches,
                                     const std::vector<PlacedRange>& placed, bool blended,
                                     float flushBeyond) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  if (blended)
    glEnable(GL_BLEND);
  else
    glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glActiveTexture(GL_TEXTURE0);
  GLuint current = 0;
  for (std::size_t i = 0; i < batches.size(); ++i) {
    const MeshBatch& b = batches[i];
    if (b.draw->distance > flushBeyond && i > 0) {
      glFlush();
      flushBeyond = std::numeric_limits<float>::infinity();
    }
    if (blended) {
      const Material& mat = b.draw->renderer->material();
      glBlendFunc(glFactor(mat.srcBlend()), glFactor(mat.dstBlend()));
      glDepthMask(mat.zWrite() ? GL_TRUE : GL_FALSE);
    }
    // The mirrored eye space turns the meshes' outward winding clockwise on screen; a mirroring
    // (negative) scale turns it back.
    glFrontFace(b.mirrored ? GL_CCW : GL_CW);
    // A texture name that paints nothing draws as untextured.
    const GLuint tex = b.variant & kVariantTextured ? cache.texture(*b.texture) : 0;
    const GLuint program = meshPrograms[tex ? b.variant : b.variant & ~kVariantTextured];
    if (program != current) glUseProgram(current = program);
    if (tex) glBindTexture(GL_TEXTURE_2D, tex);
    drawBatch(b, placed.empty() ? PlacedRange{} : placed[i]);
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
}

SceneRenderer::SceneRenderer() = default;
// Defaulted here and not in the header because unique_ptr needs the complete Impl to delete it.
SceneRenderer::~SceneRenderer() = default;

bool SceneRenderer::init(std::string* error) {
  impl_ = std::make_unique<Impl>();
  if (impl_->build(error)) return true;
  // Dropping the failed Impl frees what it had made and leaves impl_ null, the state that draw
  // tests for.
  impl_.reset();
  return false;
}

void SceneRenderer::draw(const engine::Engine* engine, int width, int height,
                         const std::function<void()>& beforeTarget) {
  stats_ = {};
  auto reachTarget = [&] {
    if (beforeTarget) beforeTarget();
  };
  if (!impl_ || width <= 0 || height <= 0) return reachTarget();
  GLint target = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
  glViewport(0, 0, width, height);
  glDepthMask(GL_TRUE);
  const engine::Camera* cam = engine ? engine::Camera::main() : nullptr;
  if (!cam) {
    reachTarget();
    glClearColor(0.06f, 0.08f, 0.12f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  const auto& camTransform = cam->object().transform();
  const View v =
      cameraView(camTransform.position(), camTransform.rotation(), cam->fieldOfView, cam->nearClip,
                 cam->farClip, static_cast<float>(width) / static_cast<float>(height));
  collectScene(*engine, v.position, impl_->list);
  // Distant round shapes get fewer segments: a software rasteriser shades their vertices on this
  // thread, before it can start on the pixels.
  const float pixelsPerSlope = v.projection[1][1] * static_cast<float>(height) * 0.5f;
  for (auto* draws : {&impl_->list.opaque, &impl_->list.transparent})
    for (MeshDraw& d : *draws) {
      const float gap = d.distance * d.distance - d.radius * d.radius;
      const float pixels = gap > 0.f ? d.radius / std::sqrt(gap) * pixelsPerSlope
                                     : std::numeric_limits<float>::max();
      d.shape.segments = segmentsOnScreen(d.shape, pixels);
      // Each draw call costs the rasteriser a set-up: boxes of every size go in one.
      if (scalesFromUnit(d.shape.kind)) {
        d.model = d.model * glm::scale(glm::mat4(1.f), glm::max(d.shape.size, glm::vec3(1e-4f)));
        d.shape.size = glm::vec3(1.f);
      }
    }
  const SceneList& list = impl_->list;
  const Environment& env = list.environment ? *list.environment : defaultEnvironment();

  int shadowLight = -1;
  const Light* sun = list.lights.empty() ? nullptr : list.lights.front();
  glm::mat4 shadowMatrix(1.f);
  for (std::size_t i = 0; i < list.lights.size() && i < kMaxLights; ++i)
    if (list.lights[i]->castShadows) {
      sun = list.lights[i];
      shadowLight = static_cast<int>(i);
      const glm::vec3 focus = v.position + v.forward * (kShadowRadius * 0.7f);
      shadowMatrix = shadowViewProjection(sun->object().transform().forward(), focus, kShadowRadius,
                                          kShadowMapSize);
      break;
    }
  impl_->prepare(list, v, shadowLight >= 0 ? &shadowMatrix : nullptr);
  impl_->shadowTurn ^= 1;
  if (shadowLight >= 0) {
    impl_->drawShadows(shadowMatrix);
    // On llvmpipe the first draw that reads a map a pending pass is still writing flushes the
    // frame so far and waits for all of it: the main pass would start as two halves, its clear
    // rasterised on its own. Finishing the small depth pass here costs less.
    if (gl::softwareRasteriser()) glFinish();
  }

  reachTarget();
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
  glViewport(0, 0, width, height);
  glClearColor(0.f, 0.f, 0.f, 1.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Opaque, then the sky where they left the far plane, then what is seen through.
  impl_->useMeshProgram(list, v, env, shadowMatrix, shadowLight);
  // A software rasteriser starts on a frame's pixels only when it is flushed. The batches near
  // enough to take shadows come first and fill most of the screen: its threads shade them while
  // this one submits the many small far shapes, then those while it goes on with the sky, the
  // see-through meshes and the 2D layer.
  const bool software = gl::softwareRasteriser();
  impl_->drawMeshes(impl_->opaqueBatches, impl_->opaquePlaced, false,
                    software ? kShadowReach : std::numeric_limits<float>::infinity());
  if (software) glFlush();
  impl_->sky.draw(v, env, sun);
  impl_->useMeshProgram(list, v, env, shadowMatrix, shadowLight);
  impl_->drawMeshes(impl_->blendedBatches, {}, true);
  for (const auto* batches : {&impl_->opaqueBatches, &impl_->blendedBatches})
    for (const MeshBatch& b : *batches) stats_.meshes += static_cast<int>(b.count);
  stats_.sprites = impl_->sprites.draw(list, v, env, impl_->cache);
  glBindVertexArray(0);
  glUseProgram(0);
  glActiveTexture(GL_TEXTURE0);
}

}  // namespace render
