/*
 * Turns an ordered list of draws into per-instance data and the batches that index into it. Each
 * draw is first reduced to a small record of everything that decides whether two draws can share a
 * call. Merging sorts those records twice: once to bring equal ones together, once to put the
 * groups back in draw order. Instances are appended as their batch is emitted, so a batch's
 * members lie side by side. Batches keep pointers to draws and texture names, so both must outlive
 * them.
 */
#include "platform/render/mesh_batches.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <tuple>

#include "platform/render/lighting.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/view_math.h"

namespace render {

namespace {

MeshInstance instanceOf(const MeshDraw& d) {
  Material& mat = d.renderer->material();
  MeshInstance in{};
  std::memcpy(in.model, glm::value_ptr(d.model), sizeof in.model);
  // The inverse transpose keeps normals perpendicular to their surface under uneven scaling: a
  // scale of 2 along x halves a normal's x.
  const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(d.model)));
  std::memcpy(in.normalMatrix, glm::value_ptr(normal), sizeof in.normalMatrix);
  const glm::vec4 c = mat.color();
  const glm::vec3 rgb = linearColor(c);
  in.color[0] = rgb.r;
  in.color[1] = rgb.g;
  in.color[2] = rgb.b;
  in.color[3] = std::clamp(c.a, 0.f, 1.f);
  const glm::vec2 scale = mat.mainTextureScale();
  // Offsets grow without end on scrolling strips; only the fraction matters to a repeating one.
  const glm::vec2 off = mat.mainTextureOffset();
  in.uv[0] = scale.x;
  in.uv[1] = scale.y;
  // floor rather than truncation, so negative offsets land in 0..1 too: -0.25 becomes 0.75, and
  // 2.25 becomes 0.25.
  in.uv[2] = off.x - std::floor(off.x);
  in.uv[3] = off.y - std::floor(off.y);
  return in;
}

// Unlit materials return early, so the shadowed bit never appears without the lit one.
unsigned variantOf(const MeshDraw& d, const glm::mat4* shadowBox) {
  const Material& mat = d.renderer->material();
  unsigned v = mat.mainTexture().empty() ? 0u : kVariantTextured;
  if (!mat.shader().lit) return v;
  v |= kVariantLit;
  if (shadowBox && d.renderer->receiveShadows &&
      sphereInView(*shadowBox, glm::vec3(d.model[3]), d.radius))
    v |= kVariantShadowed;
  return v;
}

}  // namespace

void MeshBatcher::add(const std::vector<const MeshDraw*>& draws, bool merge,
                      std::vector<MeshInstance>* instances, std::vector<MeshBatch>* batches,
                      const glm::mat4* shadowBox) {
  members_.clear();
  for (std::size_t i = 0; i < draws.size(); ++i) {
    const MeshDraw& d = *draws[i];
    const Material& mat = d.renderer->material();
    // The determinant is negative when an odd number of axes is flipped; flipping two is just a
    // rotation and keeps the winding.
    members_.push_back({mat.renderQueue(), meshKey(d.shape), &mat.mainTexture(),
                        glm::determinant(glm::mat3(d.model)) < 0.f, variantOf(d, shadowBox), i});
  }
  auto emit = [&](std::size_t from, std::size_t to) {
    const Member& head = members_[from];
    // Reads the instance count before the loop below appends, which makes it the index of this
    // batch's first instance.
    batches->push_back({draws[head.order], head.texture, head.mirrored, head.variant,
                        instances->size(), to - from});
    for (std::size_t m = from; m < to; ++m)
      instances->push_back(instanceOf(*draws[members_[m].order]));
  };
  if (!merge) {
    for (std::size_t m = 0; m < members_.size(); ++m) emit(m, m + 1);
    return;
  }
  // Members that share a key gather in draw order; the batches then go in the order of each
  // one's first member. std::sort works in place, where a stable sort would allocate.
  auto key = [](const Member& m) {
    // Textures compare by name, not by pointer, so separate materials naming the same texture
    // still merge. The draw order comes last, which puts the earliest draw at the head of its
    // group.
    return std::tie(m.queue, m.mesh, *m.texture, m.mirrored, m.variant, m.order);
  };
  std::sort(members_.begin(), members_.end(),
            [&](const Member& a, const Member& b) { return key(a) < key(b); });
  auto same = [](const Member& a, const Member& b) {
    return a.queue == b.queue && a.mesh == b.mesh && a.mirrored == b.mirrored &&
           a.variant == b.variant && *a.texture == *b.texture;
  };
  runs_.clear();
  for (std::size_t m = 0; m < members_.size(); ++m)
    if (m == 0 || !same(members_[m - 1], members_[m])) runs_.emplace_back(members_[m].order, m);
  // Pairs sort by first draw order. Draws A B A B become members A0 A2 B1 B3 with runs (0, 0) and
  // (1, 2), so A's batch is emitted before B's.
  std::sort(runs_.begin(), runs_.end());
  for (const auto& [first, start] : runs_) {
    std::size_t end = start + 1;
    while (end < members_.size() && same(members_[start], members_[end])) ++end;
    emit(start, end);
  }
}

void batchDraws(const std::vector<const MeshDraw*>& draws, bool merge,
                std::vector<MeshInstance>* instances, std::vector<MeshBatch>* batches,
                const glm::mat4* shadowBox) {
  MeshBatcher().add(draws, merge, instances, batches, shadowBox);
}

}  // namespace render
