#pragma once
// GL copies of meshes and painted textures, made on first use and kept while the window lives.
#include "platform/render/gl.h"

#include <string>
#include <unordered_map>

#include "platform/render/mesh.h"

namespace render {

struct GpuMesh {
  GLuint vao = 0;
  GLuint vbo = 0;
  GLuint ibo = 0;
  GLsizei indexCount = 0;
  MeshData data;  // kept for batches placed on the CPU
};

class GpuCache {
 public:
  GpuCache() = default;
  ~GpuCache();
  GpuCache(const GpuCache&) = delete;
  GpuCache& operator=(const GpuCache&) = delete;

  const GpuMesh& mesh(const PrimitiveShape& shape);
  GLuint texture(const std::string& name);  // 0 for an unknown name
  GLuint softDisc();                        // a round particle
  GLuint glow();                            // a flare: hot core, wide halo
  std::size_t meshCount() const { return meshes_.size(); }

 private:
  GLuint upload(int w, int h, const unsigned char* rgba, bool srgb, bool repeat);
  std::unordered_map<MeshKey, GpuMesh, MeshKeyHash> meshes_;
  std::unordered_map<std::string, GLuint> textures_;
  GLuint disc_ = 0, glow_ = 0;
};

}  // namespace render
