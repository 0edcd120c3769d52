/*
 * Walks the object trees once and sorts what it finds into the lists a frame is drawn from. World
 * matrices are built on the way down, and each visible mesh becomes a draw with its camera
 * distance and bounding radius. Opaque draws are then ordered near to far, transparent draws and
 * particle systems far to near. The lists hold plain pointers to components, so they are good only
 * while those objects live.
 */
#include "platform/render/scene_list.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "platform/engine/engine.h"
#include "platform/render/lens_flare.h"
#include "platform/render/lighting.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/text3d.h"

namespace render {
namespace {

bool live(const engine::Behaviour& b) {
  return b.enabled() && !b.destroyPending();
}

class Collector {
 public:
  Collector(SceneList& out, glm::vec3 camera) : out_(out), camera_(camera) {}

  // A hidden or dying object ends the walk there, so its children are left out whatever their own
  // state.
  void walk(engine::SceneObject& o, const glm::mat4& parentWorld) {
    if (!o.shownInScene() || o.destroyPending()) return;
    const glm::mat4 world = parentWorld * o.transform().localMatrix();
    for (const auto& c : o.components()) visit(*c, world);
    for (std::size_t i = 0; i < o.childCount(); ++i) walk(*o.child(i), world);
  }

 private:
  void visit(engine::Component& c, const glm::mat4& world) {
    auto* b = dynamic_cast<engine::Behaviour*>(&c);
    if (!b || !live(*b)) return;
    if (auto* r = dynamic_cast<MeshRenderer*>(b)) {
      // An unknown primitive name yields no shape, and the renderer is skipped.
      auto shape = r->shape();
      if (!shape) return;
      const float d = glm::distance(glm::vec3(world[3]), camera_);
      // The matrix's first three columns are the object's axes in world space, and the longest
      // scales the radius: lengths 1, 3 and 2 turn a radius of 0.5 into 1.5.
      const float scale =
          std::max({glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])),
                    glm::length(glm::vec3(world[2]))});
      (r->material().transparent() ? out_.transparent : out_.opaque)
          .push_back({r, world, *shape, d, render::boundingRadius(*shape) * scale, order_++});
    } else if (auto* l = dynamic_cast<Light*>(b)) {
      out_.lights.push_back(l);
    } else if (auto* e = dynamic_cast<Environment*>(b)) {
      // The first live environment in walk order wins; later ones are ignored.
      if (!out_.environment) out_.environment = e;
    } else if (auto* p = dynamic_cast<ParticleSystem*>(b)) {
      out_.particles.push_back(p);
    } else if (auto* f = dynamic_cast<LensFlare*>(b)) {
      out_.flares.push_back(f);
    } else if (auto* t = dynamic_cast<Text3D*>(b)) {
      out_.texts.push_back(t);
    }
  }

  SceneList& out_;
  glm::vec3 camera_;
  // Counts across both draw lists and all roots, so no two draws tie in the sorts.
  std::size_t order_ = 0;
};

int queueOf(const MeshDraw& d) {
  return d.renderer->material().renderQueue();
}

}  // namespace

SceneList collectScene(const engine::Engine& engine, glm::vec3 cameraPosition) {
  SceneList out;
  collectScene(engine, cameraPosition, out);
  return out;
}

// Every list is emptied before the walk, so one SceneList can be passed in frame after frame;
// clearing a vector keeps its capacity for the next fill.
void collectScene(const engine::Engine& engine, glm::vec3 cameraPosition, SceneList& out) {
  out.opaque.clear();
  out.transparent.clear();
  out.lights.clear();
  out.environment = nullptr;
  out.particles.clear();
  out.flares.clear();
  out.texts.clear();
  Collector collect(out, cameraPosition);
  // Scene roots go before survivors, which decides equal distances and which environment is found
  // first.
  for (const auto& root : engine.sceneRoots()) collect.walk(*root, glm::mat4(1.f));
  for (const auto& root : engine.survivorRoots()) collect.walk(*root, glm::mat4(1.f));
  // std::sort with the walk order as the last tie-break: as stable as stable_sort, and in place.
  std::sort(out.opaque.begin(), out.opaque.end(), [](const MeshDraw& a, const MeshDraw& b) {
    // The render queue outranks distance. Within a queue, near draws come first, which lets a
    // depth test reject the pixels they hide.
    const int qa = queueOf(a), qb = queueOf(b);
    if (qa != qb) return qa < qb;
    return a.distance != b.distance ? a.distance < b.distance : a.order < b.order;
  });
  std::sort(out.transparent.begin(), out.transparent.end(),
            [](const MeshDraw& a, const MeshDraw& b) {
              // Blending needs what lies behind to be drawn already, so distance runs the other
              // way here; ties still keep walk order.
              const int qa = queueOf(a), qb = queueOf(b);
              if (qa != qb) return qa < qb;
              return a.distance != b.distance ? a.distance > b.distance : a.order < b.order;
            });
  // Few systems: an insertion sort keeps equal ones in order without a buffer.
  auto farther = [&](const ParticleSystem* a, const ParticleSystem* b) {
    return glm::distance(a->object().transform().position(), cameraPosition) >
           glm::distance(b->object().transform().position(), cameraPosition);
  };
  auto& ps = out.particles;
  // Each system moves forward only past strictly nearer ones, so equals never swap: distances 5,
  // 9, 5 become 9, 5, 5 with the two fives in their old order.
  for (std::size_t i = 1; i < ps.size(); ++i)
    for (std::size_t j = i; j > 0 && farther(ps[j], ps[j - 1]); --j) std::swap(ps[j], ps[j - 1]);
}

}  // namespace render
