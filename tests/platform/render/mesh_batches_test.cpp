#include "platform/render/mesh_batches.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <string>

#include "platform/render/mesh_renderer.h"
#include "platform/render/render_types.h"
#include "platform/render/scene_list.h"
#include "platform/render/view_math.h"
#include "support/engine_fixture.h"

using namespace render;

namespace {

// Same-shaped boxes in a row along +X, one per name: only their materials and shadow switches
// tell them apart, so any batch that joined two variants would hold both.
class RenderBatches : public testing_support::EngineFixture {
 protected:
  RenderBatches() { registerTypes(); }

  void load() {
    writeScene("S", R"({ "scene": "S", "objects": [
      { "name": "Grass1", "position": [0, 0, 0],
        "components": [ { "type": "MeshRenderer", "texture": "grass" } ] },
      { "name": "Plain1", "position": [2, 0, 0], "components": [ { "type": "MeshRenderer" } ] },
      { "name": "Glow1", "position": [4, 0, 0],
        "components": [ { "type": "MeshRenderer", "shader": "unlit", "texture": "grass" } ] },
      { "name": "Bare1", "position": [6, 0, 0],
        "components": [ { "type": "MeshRenderer", "receiveShadows": false } ] },
      { "name": "Grass2", "position": [8, 0, 0],
        "components": [ { "type": "MeshRenderer", "texture": "grass" } ] },
      { "name": "Plain2", "position": [10, 0, 0], "components": [ { "type": "MeshRenderer" } ] },
      { "name": "Glow2", "position": [12, 0, 0],
        "components": [ { "type": "MeshRenderer", "shader": "unlit" } ] },
      { "name": "FarPlain", "position": [500, 0, 0],
        "components": [ { "type": "MeshRenderer" } ] } ] })");
    std::string error;
    ASSERT_TRUE(engine->scenes().loadNow("S", &error)) << error;
    frames(1);
    list = collectScene(*engine, {0, 0, -10});
    for (const MeshDraw& d : list.opaque) draws.push_back(&d);
  }

  // Each instance's object by its position, with its batch's variant.
  std::map<std::string, unsigned> variantByName(const std::vector<MeshInstance>& instances,
                                                const std::vector<MeshBatch>& batches) {
    std::map<std::string, unsigned> out;
    for (const MeshBatch& b : batches)
      for (std::size_t i = b.first; i < b.first + b.count; ++i)
        for (const MeshDraw& d : list.opaque)
          if (d.model[3].x == instances[i].model[12]) {
            EXPECT_TRUE(out.emplace(d.renderer->object().name(), b.variant).second);
          }
    return out;
  }

  SceneList list;
  std::vector<const MeshDraw*> draws;
};

constexpr unsigned T = kVariantTextured, L = kVariantLit, S = kVariantShadowed;

TEST_F(RenderBatches, EachBatchIsOneVariantAndEachObjectGetsTheOneItNeeds) {
  load();
  // The sun's box covers the row near the origin, not the far box.
  const glm::mat4 sunBox = shadowViewProjection({0, -1, 0.3f}, {6, 0, 0}, 20.f, 1024);
  struct Case {
    const glm::mat4* shadowBox;
    std::map<std::string, unsigned> want;
  } cases[] = {
      {&sunBox,
       {{"Grass1", T | L | S},
        {"Grass2", T | L | S},
        {"Plain1", L | S},
        {"Plain2", L | S},
        {"Glow1", T},
        {"Glow2", 0},
        {"Bare1", L},
        {"FarPlain", L}}},
      {nullptr,  // no shadow this frame: nothing looks the map up
       {{"Grass1", T | L},
        {"Grass2", T | L},
        {"Plain1", L},
        {"Plain2", L},
        {"Glow1", T},
        {"Glow2", 0},
        {"Bare1", L},
        {"FarPlain", L}}},
  };
  for (const Case& c : cases) {
    for (bool merge : {true, false}) {
      std::vector<MeshInstance> instances;
      std::vector<MeshBatch> batches;
      batchDraws(draws, merge, &instances, &batches, c.shadowBox);
      EXPECT_EQ(variantByName(instances, batches), c.want)
          << "merge " << merge << ", shadow " << (c.shadowBox != nullptr);
      for (const MeshBatch& b : batches) {
        EXPECT_EQ(b.variant & kVariantTextured, b.texture->empty() ? 0u : kVariantTextured);
        EXPECT_TRUE(!(b.variant & kVariantShadowed) || (b.variant & kVariantLit));
      }
    }
  }
  // Merged: the textured pair, the shadowed plain pair, and the two plain boxes outside the
  // shadow (one refuses it, one lies beyond the box) each share a draw; the unlit ones stand
  // alone.
  std::vector<MeshInstance> instances;
  std::vector<MeshBatch> batches;
  batchDraws(draws, true, &instances, &batches, &sunBox);
  EXPECT_EQ(batches.size(), 5u);
  EXPECT_EQ(instances.size(), draws.size());
}

}  // namespace
