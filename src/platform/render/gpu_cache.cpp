/*
 * Builds GL meshes and textures the first time they are asked for and hands back the stored copy
 * afterwards. A mesh goes from shape to key, then to CPU data, then to a vertex array with its two
 * buffers. A texture goes from a name or a falloff function to RGBA bytes and through one shared
 * upload. Creating and destroying these objects both need the GL context to be current.
 */
#include "platform/render/gpu_cache.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/render/textures.h"
#include "platform/render/vertex_layout.h"

namespace render {
namespace {

// Shapes animated in size would otherwise grow the cache without end.
constexpr std::size_t kMaxMeshes = 4096;

// Anisotropic filtering is nearly free on a GPU, but a software rasteriser pays for every extra
// tap: on llvmpipe it doubles the cost of a level's frame. There the roads go trilinear only.
float anisotropyForThisRenderer() {
  return gl::softwareRasteriser() ? 1.f : 8.f;
}

void release(GpuMesh& m) {
  glDeleteVertexArrays(1, &m.vao);
  glDeleteBuffers(1, &m.vbo);
  glDeleteBuffers(1, &m.ibo);
}

// A radial sprite: alpha falls from the centre by `falloff`.
std::vector<unsigned char> radial(int n, float (*falloff)(float)) {
  std::vector<unsigned char> px(static_cast<std::size_t>(n) * n * 4);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // Samples at pixel centres, mapped to -1..1, so the sprite is symmetric: with n = 64 the
      // first column is at -0.984 and the last at +0.984. The corners lie beyond radius 1, where
      // both falloffs give 0.
      const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(n) * 2.f - 1.f;
      const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(n) * 2.f - 1.f;
      const float a = std::clamp(falloff(std::sqrt(dx * dx + dy * dy)), 0.f, 1.f);
      unsigned char* p = &px[(static_cast<std::size_t>(y) * n + x) * 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<unsigned char>(a * 255.f + 0.5f);
    }
  return px;
}

}  // namespace

GpuCache::~GpuCache() {
  for (auto& [k, m] : meshes_) release(m);
  for (auto& [k, t] : textures_) glDeleteTextures(1, &t);
  for (GLuint t : {disc_, glow_})
    if (t) glDeleteTextures(1, &t);
}

const GpuMesh& GpuCache::mesh(const PrimitiveShape& shape) {
  const MeshKey key = meshKey(shape);
  if (auto it = meshes_.find(key); it != meshes_.end()) return it->second;
  // A full cache is emptied whole, which also ends the life of every reference handed out before:
  // finish with a returned mesh before asking for another.
  if (meshes_.size() >= kMaxMeshes) {
    for (auto& [k, m] : meshes_) release(m);
    meshes_.clear();
  }
  GpuMesh m;
  m.data = buildMesh(shape);
  const MeshData& data = m.data;
  glGenVertexArrays(1, &m.vao);
  glBindVertexArray(m.vao);
  glGenBuffers(1, &m.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &m.ibo);
  // The index buffer binding is stored in the bound vertex array, so this must happen before the
  // array is unbound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  gl::pointAttributes({{0, 3, offsetof(Vertex, position)},
                       {1, 3, offsetof(Vertex, normal)},
                       {2, 2, offsetof(Vertex, uv)}},
                      static_cast<GLsizei>(sizeof(Vertex)));
  glBindVertexArray(0);
  m.indexCount = static_cast<GLsizei>(data.indices.size());
  return meshes_.emplace(key, std::move(m)).first->second;
}

GLuint GpuCache::upload(int w, int h, const unsigned char* rgba, bool srgb, bool repeat) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // Painted colours are stored as sRGB so that sampling returns linear values. The sprites are
  // pure white with their shape in alpha, which sRGB formats leave linear anyway, so they use the
  // plain format.
  glTexImage2D(GL_TEXTURE_2D, 0, srgb ? GL_SRGB8_ALPHA8 : GL_RGBA8, w, h, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, rgba);
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  if (repeat && gl::hasExtension("GL_EXT_texture_filter_anisotropic") &&
      anisotropyForThisRenderer() > 1.f)
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropyForThisRenderer());
  return t;
}

GLuint GpuCache::texture(const std::string& name) {
  if (auto it = textures_.find(name); it != textures_.end()) return it->second;
  const TextureImage img = makeTexture(name);
  // A failed name is not remembered, so each further request for it runs makeTexture again.
  if (img.width == 0) return 0;
  const GLuint t = upload(img.width, img.height, img.rgba.data(), true, true);
  textures_.emplace(name, t);
  return t;
}

GLuint GpuCache::softDisc() {
  if (!disc_) {
    const auto px = radial(64, [](float r) {
      const float t = std::clamp(1.f - r, 0.f, 1.f);
      // Smoothstep, flat at the centre and at the rim: radius 0.25 gives 0.84, 0.5 gives 0.5 and 1
      // gives 0.
      return t * t * (3.f - 2.f * t);
    });
    disc_ = upload(64, 64, px.data(), false, false);
  }
  return disc_;
}

GLuint GpuCache::glow() {
  if (!glow_) {
    const auto px = radial(128, [](float r) {
      if (r >= 1.f) return 0.f;
      // The core fades fast and the halo slowly: at radius 0.5 the core is about 0.00005 and the
      // halo 0.056. At the centre they add up to 1.45, which radial() cuts to 1.
      const float core = std::exp(-r * r * 40.f);
      const float halo = std::pow(1.f - r, 3.f) * 0.45f;
      return core + halo;
    });
    glow_ = upload(128, 128, px.data(), false, false);
  }
  return glow_;
}

}  // namespace render
