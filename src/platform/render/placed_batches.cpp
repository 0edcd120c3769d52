/*
 * Bakes a batch's instances into world-space vertices, so that many copies of a small mesh become
 * one indexed range. Output is appended to lists shared by many batches, and the returned range
 * says which part belongs to this one. The identity instance goes with such a range at draw time,
 * so that the shader does not transform the vertices again.
 */
#include "platform/render/placed_batches.h"

namespace render {
namespace {

// Beyond this a mesh is detailed enough that its one trip is a small part of its cost.
constexpr std::size_t kMaxPlacedMeshVertices = 600;

}  // namespace

bool worthPlacing(std::size_t instances, std::size_t meshVertices) {
  return instances > 1 && meshVertices <= kMaxPlacedMeshVertices;
}

PlacedRange placeInstances(const MeshData& mesh, const MeshInstance* first, std::size_t count,
                           std::vector<PlacedVertex>* vertices,
                           std::vector<std::uint32_t>* indices) {
  const std::size_t meshVertices = mesh.vertices.size(), meshIndices = mesh.indices.size();
  PlacedRange range{indices->size(), meshIndices * count};
  range.firstVertex = static_cast<std::uint32_t>(vertices->size());
  vertices->resize(vertices->size() + meshVertices * count);
  indices->resize(indices->size() + range.indexCount);
  // Pointers are taken only after both resizes, since growing a vector may move its storage.
  PlacedVertex* out = vertices->data() + range.firstVertex;
  std::uint32_t* index = indices->data() + range.firstIndex;
  auto base = range.firstVertex;
  for (std::size_t i = 0; i < count; ++i) {
    const MeshInstance& in = first[i];
    const float* m = in.model;         // column-major, as the shader reads it
    const float* n = in.normalMatrix;  // the same
    for (const Vertex& v : mesh.vertices) {
      const glm::vec3& p = v.position;
      const glm::vec3& q = v.normal;
      for (int r = 0; r < 3; ++r) {
        // The fourth column adds the translation; normals are directions and get none.
        out->position[r] = m[r] * p.x + m[4 + r] * p.y + m[8 + r] * p.z + m[12 + r];
        out->normal[r] = n[r] * q.x + n[3 + r] * q.y + n[6 + r] * q.z;
      }
      out->uv[0] = v.uv.x * in.uv[0] + in.uv[2];
      out->uv[1] = v.uv.y * in.uv[1] + in.uv[3];
      for (int c = 0; c < 4; ++c) out->color[c] = in.color[c];
      ++out;
    }
    // Mesh indices count from zero, so each copy shifts them by its own first vertex: with 24
    // vertices and empty lists, index 5 of the second copy becomes 29.
    for (std::uint32_t k : mesh.indices) *index++ = base + k;
    base += static_cast<std::uint32_t>(meshVertices);
  }
  // Inclusive: two copies of a 24-vertex mesh placed from 0 span 0 to 47.
  range.lastVertex = base - 1;
  return range;
}

MeshInstance identityInstance() {
  MeshInstance id{};
  // Steps of 5 walk the diagonal of a 4x4 matrix, and steps of 4 below that of a 3x3.
  for (int i = 0; i < 4; ++i) id.model[i * 5] = 1.f;
  for (int i = 0; i < 3; ++i) id.normalMatrix[i * 4] = 1.f;
  id.color[0] = id.color[1] = id.color[2] = id.color[3] = 1.f;
  id.uv[0] = id.uv[1] = 1.f;
  return id;
}

}  // namespace render
