/*
 * Checks the step that copies a mesh once per instance into shared vertex and index lists, with
 * each instance's transform, colour and texture mapping already applied. The helpers build
 * instances and compare vectors; the main test then recomputes each placed vertex from the source
 * mesh and the instance. The remaining tests cover the neutral instance and the rule for when such
 * copying is chosen at all.
 */
#include "platform/render/placed_batches.h"

#include <gtest/gtest.h>

#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>

using namespace render;

namespace {

// What the mesh vertex shader makes of a vertex and its instance, worked out the GPU's way.
MeshInstance instance(const glm::mat4& model, glm::vec4 color, glm::vec4 uv) {
  MeshInstance in{};
  std::memcpy(in.model, glm::value_ptr(model), sizeof in.model);
  // The inverse transpose keeps normals at right angles to their surface under uneven scaling and
  // mirroring, where the model matrix itself would tilt them.
  const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
  std::memcpy(in.normalMatrix, glm::value_ptr(normal), sizeof in.normalMatrix);
  std::memcpy(in.color, glm::value_ptr(color), sizeof in.color);
  std::memcpy(in.uv, glm::value_ptr(uv), sizeof in.uv);
  return in;
}

void expectNear(const float* got, glm::vec3 want, const char* what) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], 1e-4f) << what << " [" << i << "]";
}

TEST(PlacedBatches, InstancesLandWhereTheShaderWouldPutThemAfterWhatIsThere) {
  const MeshData box = buildMesh({Primitive::Box, {1, 2, 3}});
  const glm::mat4 a = glm::translate(glm::mat4(1), {10, 0, -4});
  // Turned, stretched and mirrored: the normal needs the inverse transpose.
  const glm::mat4 b =
      glm::scale(glm::rotate(glm::translate(glm::mat4(1), {0, 5, 0}), 0.7f, glm::vec3(0, 1, 0)),
                 {-2, 1, 0.5f});
  // The last vector holds the texture scale in its first two parts and the offset in the other
  // two: (2, 3, 0.5, -1) takes uv (1, 1) to (2.5, 2).
  const MeshInstance instances[] = {instance(a, {1, 0, 0, 1}, {1, 1, 0, 0}),
                                    instance(b, {0, 0.5f, 1, 0.25f}, {2, 3, 0.5f, -1})};
  // Something already placed: the new vertices and indices go after it.
  std::vector<PlacedVertex> vertices(7);
  std::vector<std::uint32_t> indices(5, 0);
  const PlacedRange r = placeInstances(box, instances, 2, &vertices, &indices);

  const std::size_t nv = box.vertices.size(), ni = box.indices.size();
  // The range starts where the old contents ended, and lastVertex is inclusive: two copies of a
  // 24-vertex mesh after 7 vertices end at 7 + 48 - 1 = 54.
  EXPECT_EQ(r.firstIndex, 5u);
  EXPECT_EQ(r.indexCount, 2 * ni);
  EXPECT_EQ(r.firstVertex, 7u);
  EXPECT_EQ(r.lastVertex, 7 + 2 * nv - 1);
  // The loops below index by these sizes, so a wrong one has to stop the test first.
  ASSERT_EQ(vertices.size(), 7 + 2 * nv);
  ASSERT_EQ(indices.size(), 5 + 2 * ni);
  for (std::size_t k = 0; k < ni; ++k) {
    // Indices are shifted to the copy they belong to. With 24 vertices per copy, mesh index 3
    // becomes 7 + 3 = 10 in the first and 7 + 24 + 3 = 34 in the second.
    EXPECT_EQ(indices[5 + k], 7 + box.indices[k]);
    EXPECT_EQ(indices[5 + ni + k], 7 + nv + box.indices[k]);
  }
  const glm::mat4 models[] = {a, b};
  for (int i = 0; i < 2; ++i)
    for (std::size_t k = 0; k < nv; ++k) {
      const Vertex& in = box.vertices[k];
      const PlacedVertex& out = vertices[7 + i * nv + k];
      const MeshInstance& inst = instances[i];
      expectNear(out.position, glm::vec3(models[i] * glm::vec4(in.position, 1)), "position");
      const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(models[i])));
      // The placed normal is not brought back to length one: the second model stretches x by -2,
      // so a normal along x comes out with length 0.5.
      expectNear(out.normal, n * in.normal, "normal");
      EXPECT_NEAR(out.uv[0], in.uv.x * inst.uv[0] + inst.uv[2], 1e-5f);
      EXPECT_NEAR(out.uv[1], in.uv.y * inst.uv[1] + inst.uv[3], 1e-5f);
      for (int c = 0; c < 4; ++c) EXPECT_EQ(out.color[c], inst.color[c]);
    }
}

// Into empty lists, so vertex k of the mesh is also vertex k of the result. The texture
// coordinates are compared exactly, since a scale of 1 and an offset of 0 lose nothing.
TEST(PlacedBatches, TheIdentityInstanceLeavesAVertexAsItIs) {
  const MeshData box = buildMesh({Primitive::Box, {1, 1, 1}});
  const MeshInstance id = identityInstance();
  std::vector<PlacedVertex> vertices;
  std::vector<std::uint32_t> indices;
  placeInstances(box, &id, 1, &vertices, &indices);
  for (std::size_t k = 0; k < box.vertices.size(); ++k) {
    expectNear(vertices[k].position, box.vertices[k].position, "position");
    expectNear(vertices[k].normal, box.vertices[k].normal, "normal");
    EXPECT_EQ(vertices[k].uv[0], box.vertices[k].uv.x);
    EXPECT_EQ(vertices[k].uv[1], box.vertices[k].uv.y);
  }
}

TEST(PlacedBatches, OnlyBatchesOfSeveralSmallMeshesArePlaced) {
  struct Case {
    std::size_t instances, meshVertices;
    bool placed;
  } cases[] = {{1, 24, false}, {2, 24, true}, {400, 24, true}, {2, 600, true}, {50, 601, false}};
  // The rows sit on both sides of each limit: one instance is too few and two are enough, while a
  // mesh may have 600 vertices but not 601. The total does not count against it, as 400 * 24 =
  // 9600 vertices are still placed.
  for (const Case& c : cases)
    EXPECT_EQ(worthPlacing(c.instances, c.meshVertices), c.placed)
        << c.instances << " instances of " << c.meshVertices << " vertices";
}

}  // namespace
