#pragma once
// Groups the frame's mesh draws into instanced draws: one per run of objects that share a mesh,
// a texture, a render queue and a winding, in the order their first member comes. What differs
// between objects (pose, colour, texture placement, lighting switches) goes per instance.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/render/scene_list.h"

namespace render {

struct MeshInstance {  // the vertex shader's per-instance attributes, in location order
  float model[16];
  float normalMatrix[9];
  float color[4];  // linear
  float uv[4];     // scale xy, offset zw
  float flags[2];  // lit, receives shadows
};

struct MeshBatch {
  const MeshDraw* draw;  // the first member: its shape and material stand for the batch
  std::string texture;   // "" for none
  bool mirrored;         // a negative scale: the winding flips
  std::size_t first;     // into the instance array
  std::size_t count;
};

// Appends the instances of `draws` (already culled and ordered) and their batches. With
// `merge` false every draw is its own batch (blended draws, whose order matters).
void batchDraws(const std::vector<const MeshDraw*>& draws, bool merge,
                std::vector<MeshInstance>* instances, std::vector<MeshBatch>* batches);

}  // namespace render
