#pragma once
// Batches whose instances are placed in the world on the CPU and drawn as one plain draw.
//
// A software rasteriser runs every instance of an instanced draw through its vertex pipeline on
// its own, each time with its own setup and its own heap scratch for the shaded vertices. Most
// of a level is many small shapes of few kinds, hundreds of instances a frame; placed, a batch
// costs one trip, whatever it holds. The mesh programs draw placed vertices unchanged when each
// vertex carries its instance's colour and the per-instance attributes are the identity.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/mesh.h"
#include "platform/render/mesh_batches.h"

namespace render {

struct PlacedVertex {  // the mesh programs' per-vertex attributes, and the colour
  PlacedVertex() {}    // left unset: a frame's list grows by thousands, each one written once
  float position[3];   // world
  float normal[3];     // world, not normalised: the shader does
  float uv[2];         // with the instance's scale and offset applied
  float color[4];      // linear
};

struct PlacedRange {
  std::size_t firstIndex = 0;
  std::size_t indexCount = 0;  // 0: the batch draws instanced
  // The vertices its indices reach: told to the driver, which otherwise scans the indices.
  std::uint32_t firstVertex = 0, lastVertex = 0;
};

// Whether a batch of `instances` of a mesh with `meshVertices` vertices is worth placing: more
// than one instance, and few enough vertices that moving them on the CPU costs less than the
// trips it saves.
bool worthPlacing(std::size_t instances, std::size_t meshVertices);

// Appends `count` instances of `mesh`, starting at `first`, to the vertex and index lists, and
// returns where their indices are.
PlacedRange placeInstances(const MeshData& mesh, const MeshInstance* first, std::size_t count,
                           std::vector<PlacedVertex>* vertices,
                           std::vector<std::uint32_t>* indices);

// The instance that leaves placed vertices where they are.
MeshInstance identityInstance();

}  // namespace render
