/*
 * Turns draws into one array of per-instance data and a list of batches that each cover a stretch
 * of it. batchDraws() first collects the draws in groups and copies them out only once all are
 * placed, so that the members of a batch lie side by side. instanceOf() reads each renderer's
 * material, which is made at that moment if need be.
 */
#include "platform/render/mesh_batches.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <map>
#include <tuple>

#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"

namespace render {

namespace {

MeshInstance instanceOf(const MeshDraw& d) {
  Material& mat = d.renderer->material();
  MeshInstance in{};
  std::memcpy(in.model, glm::value_ptr(d.model), sizeof in.model);
  // The inverse transpose keeps normals square to the surface under uneven scale: (2, 1, 1)
  // multiplies them by (0.5, 1, 1).
  const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(d.model)));
  std::memcpy(in.normalMatrix, glm::value_ptr(normal), sizeof in.normalMatrix);
  const glm::vec4 c = mat.color();
  // A negative base would give NaN, hence the floor at 0; 0.5 becomes about 0.218.
  in.color[0] = std::pow(std::max(c.r, 0.f), 2.2f);
  in.color[1] = std::pow(std::max(c.g, 0.f), 2.2f);
  in.color[2] = std::pow(std::max(c.b, 0.f), 2.2f);
  in.color[3] = std::clamp(c.a, 0.f, 1.f);
  const glm::vec2 scale = mat.mainTextureScale();
  // Offsets grow without end on scrolling strips; only the fraction matters to a repeating one.
  const glm::vec2 off = mat.mainTextureOffset();
  in.uv[0] = scale.x;
  in.uv[1] = scale.y;
  // floor() also brings negative offsets into range: -0.25 gives 0.75.
  in.uv[2] = off.x - std::floor(off.x);
  in.uv[3] = off.y - std::floor(off.y);
  in.flags[0] = mat.shader().lit ? 1.f : 0.f;
  in.flags[1] = d.renderer->receiveShadows ? 1.f : 0.f;
  return in;
}

}  // namespace

void batchDraws(const std::vector<const MeshDraw*>& draws, bool merge,
                std::vector<MeshInstance>* instances, std::vector<MeshBatch>* batches) {
  using Key = std::tuple<int, std::string, std::string, bool>;  // queue, mesh, texture, mirrored
  std::map<Key, std::size_t> open;                              // key -> index in `groups`
  struct Group {
    MeshBatch batch;
    std::vector<MeshInstance> members;
  };
  std::vector<Group> groups;
  for (const MeshDraw* d : draws) {
    Material& mat = d->renderer->material();
    // Only an odd number of negative axes mirrors: (-1, 1, 1) does, (-1, -1, 1) does not.
    const bool mirrored = glm::determinant(glm::mat3(d->model)) < 0.f;
    if (!merge) {
      groups.push_back({{d, mat.mainTexture(), mirrored, 0, 0}, {instanceOf(*d)}});
      continue;
    }
    Key key{mat.renderQueue(), meshKey(d->shape), mat.mainTexture(), mirrored};
    // groups.size() is the index a new group gets from the push_back below.
    auto [it, fresh] = open.try_emplace(std::move(key), groups.size());
    if (fresh) groups.push_back({{d, mat.mainTexture(), mirrored, 0, 0}, {}});
    groups[it->second].members.push_back(instanceOf(*d));
  }
  for (Group& g : groups) {
    g.batch.first = instances->size();
    g.batch.count = g.members.size();
    instances->insert(instances->end(), g.members.begin(), g.members.end());
    batches->push_back(std::move(g.batch));
  }
}

}  // namespace render
