#pragma once
// Groups the frame's mesh draws into instanced draws: one per run of objects that share a mesh,
// a texture, a render queue, a winding and a shading variant, in the order their first member
// comes. What differs between objects (pose, colour, texture placement) goes per instance.
#include <cstddef>
#include <glm/mat4x4.hpp>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/scene_list.h"

namespace render {

// Which parts of the mesh shading a batch needs. A software rasteriser runs every pixel through
// all of a program, so work a batch does not need costs less as a program without it.
enum MeshVariant : unsigned {
  kVariantTextured = 1,  // samples its main texture
  kVariantLit = 2,       // sun, ambient and highlight
  kVariantShadowed = 4,  // looks up the sun's shadow map (lit ones only)
  kVariantCount = 8,
};

struct MeshInstance {  // the vertex shader's per-instance attributes, in location order
  float model[16];
  float normalMatrix[9];
  float color[4];  // linear
  float uv[4];     // scale xy, offset zw
};

struct MeshBatch {
  const MeshDraw* draw;        // the first member: its shape and material stand for the batch
  const std::string* texture;  // the first member's material's; "" for none
  bool mirrored;               // a negative scale: the winding flips
  unsigned variant;            // MeshVariant bits, the same for every member
  std::size_t first;           // into the instance array
  std::size_t count;
};

// Appends the instances of `draws` (already culled and ordered) and their batches. With
// `merge` false every draw is its own batch (blended draws, whose order matters). Lit draws that
// receive shadows get the shadowed variant only when `shadowBox` (the sun's view) is given and
// their bounds reach into it. Its scratch lists are kept between calls, so that a steady frame
// allocates nothing.
class MeshBatcher {
 public:
  void add(const std::vector<const MeshDraw*>& draws, bool merge,
           std::vector<MeshInstance>* instances, std::vector<MeshBatch>* batches,
           const glm::mat4* shadowBox = nullptr);

 private:
  struct Member {
    int queue;
    MeshKey mesh;
    const std::string* texture;
    bool mirrored;
    unsigned variant;
    std::size_t order;  // in `draws`
  };
  std::vector<Member> members_;
  std::vector<std::pair<std::size_t, std::size_t>> runs_;  // first order, start in members_
};

// The same with fresh scratch lists.
void batchDraws(const std::vector<const MeshDraw*>& draws, bool merge,
                std::vector<MeshInstance>* instances, std::vector<MeshBatch>* batches,
                const glm::mat4* shadowBox = nullptr);

}  // namespace render
