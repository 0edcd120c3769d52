// What the player sees of the levels and buses: the chase view keeps the bus above the
// speedometer dial, scenery is decoration that stays off the road, the themed levels each have
// their own sky, and every bus keeps the parts the game looks up by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <glm/glm.hpp>

#include "autopilot/autopilot.h"
#include "game/level/level_fixture.h"
#include "platform/engine/camera.h"
#include "platform/engine/screen.h"
#include "platform/physics/collider.h"
#include "platform/render/lighting.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/view_math.h"
#include "platform/ui/layout.h"

using namespace testing_support;

namespace {

// Opens real levels headless and measures what would be drawn: mesh corners projected to the
// screen, prop distances from the road's waypoints, and colours gathered in sets. The Looks
// fixture registers an autopilot with the engine for each test, so the bus drives without input.
// Each test opens a level with a chosen bus first and only then looks objects up by path or tag,
// since every opening brings a new scene. ForEachBelow serves both the screen measurement and the
// collider count.
constexpr int kThemedLevels[] = {1, 2, 3, 6, 8, 10, 12, 14, 15};

class Looks : public LevelFixture {
 protected:
  Looks() { engine->addSubsystem(&bot); }
  // This body runs before the member bot is destroyed, so the engine drops its pointer while the
  // autopilot still exists.
  ~Looks() override { engine->removeSubsystem(&bot); }

  autopilot::Autopilot bot;
};

// Visits a parent before its children and leaves out `o` itself. The callable goes down as an
// lvalue, so one lambda with its captures serves the whole subtree.
template <typename F>
void ForEachBelow(const engine::SceneObject& o, F&& f) {
  for (std::size_t i = 0; i < o.childCount(); ++i) {
    f(*o.child(i));
    ForEachBelow(*o.child(i), f);
  }
}

// The lowest screen height (pixels from the bottom) that any of the bus's meshes reaches.
float LowestOnScreen(const engine::SceneObject& bus, const engine::Camera& cam) {
  const float aspect = static_cast<float>(engine::Screen::width()) / engine::Screen::height();
  const render::View v =
      render::cameraView(cam.object().transform().position(), cam.object().transform().rotation(),
                         cam.fieldOfView, cam.nearClip, cam.farClip, aspect);
  // Comes back unchanged when no mesh below the bus is shown.
  float lowest = 1e9f;
  ForEachBelow(bus, [&](const engine::SceneObject& o) {
    const auto* mesh = o.getComponent<render::MeshRenderer>();
    if (!mesh || !o.shownInScene()) return;
    const glm::mat4 m = v.viewProjection * o.transform().worldMatrix();
    const glm::vec3 h = mesh->size * 0.5f;
    // The lowest point of a projected box is one of its eight corners, so testing those is enough
    // while the bus is in front of the camera.
    for (float x : {-h.x, h.x})
      for (float y : {-h.y, h.y})
        for (float z : {-h.z, h.z}) {
          const glm::vec4 clip = m * glm::vec4(x, y, z, 1.f);
          // Dividing by w gives -1..1, which is then scaled to pixels: -0.5 becomes 0.25, or 250
          // on a screen 1000 high.
          lowest = std::min(lowest, (clip.y / clip.w * 0.5f + 0.5f) * engine::Screen::height());
        }
  });
  return lowest;
}

class ChaseView : public Looks, public ::testing::WithParamInterface<int> {};

TEST_P(ChaseView, TheBusStaysAboveTheSpeedometerWhileItDrives) {
  openLevelWithBus(2, GetParam());
  frames(6 * 60);  // under way on the start straight, the camera settled behind
  engine::SceneObject* bus = engine->findWithTag("sitcar");
  ASSERT_NE(bus, nullptr);
  engine::Camera* cam = engine::Camera::main();
  ASSERT_NE(cam, nullptr);
  const ui::Rect dial = ui::screenRect(hud("HUDCanvas/Speedometer"));
  EXPECT_GT(LowestOnScreen(*bus, *cam), dial.max.y) << "the dial covers the back of the bus";
}

// Range leaves out its end, so this runs buses 1 to 5.
INSTANTIATE_TEST_SUITE_P(Buses, ChaseView, ::testing::Range(1, 6),
                         [](const auto& info) { return "Bus" + std::to_string(info.param); });

TEST_F(Looks, ScenerySitsClearOfTheRoadWithoutCollidersAndEachThemedLevelHasItsOwnSky) {
  // A sky that matches an earlier one in these four colour components adds nothing, which leaves
  // the set smaller than the list of levels.
  std::set<std::tuple<float, float, float, float>> skies;
  for (int level : kThemedLevels) {
    SCOPED_TRACE("Level" + std::to_string(level));
    openLevelWithBus(level, 1);
    engine::SceneObject* scenery = engine->find("/Scenery");
    ASSERT_NE(scenery, nullptr);
    EXPECT_GT(scenery->childCount(), 10u);
    int colliders = 0;
    ForEachBelow(*scenery, [&](const engine::SceneObject& o) {
      colliders += static_cast<int>(o.getComponents<physics::Collider>().size());
    });
    EXPECT_EQ(colliders, 0);
    engine::SceneObject* path = engine->find("/AutopilotPath");
    ASSERT_NE(path, nullptr);
    float nearest = 1e9f;
    // Measures each prop against each waypoint on the ground plane, ignoring height: offsets of 30
    // in x and 40 in z give 50, which passes the limit of 40.
    for (std::size_t i = 0; i < scenery->childCount(); ++i) {
      const glm::vec3 p = scenery->child(i)->transform().position();
      for (std::size_t w = 0; w < path->childCount(); ++w) {
        const glm::vec3 q = path->child(w)->transform().position();
        nearest = std::min(nearest, glm::length(glm::vec2(p.x - q.x, p.z - q.z)));
      }
    }
    EXPECT_GT(nearest, 40.f) << "a prop stands by the road";
    auto* env = engine->findObjectOfType<render::Environment>();
    ASSERT_NE(env, nullptr);
    skies.insert(
        {env->skyTopColor.r, env->skyTopColor.g, env->skyHorizonColor.r, env->skyHorizonColor.b});
  }
  EXPECT_EQ(skies.size(), std::size(kThemedLevels)) << "two themed levels share a sky";
}

TEST_F(Looks, EveryBusKeepsThePartsTheGameFindsByNameAndWearsItsOwnLivery) {
  const char* parts[] = {
      "body/BackLightFlare", "body/Sign",    "body/Door",      "body/MirrorL",   "body/MirrorR",
      "body/Arch0",          "body/Arch1",   "Wheels/WheelFL", "Wheels/WheelFR", "Wheels/WheelRL",
      "Wheels/WheelRR",      "Afterburner1", "Afterburner2",   "DriftSmoke"};
  std::set<std::tuple<float, float, float>> liveries;
  for (int n = 1; n <= 5; ++n) {
    SCOPED_TRACE("Bus" + std::to_string(n));
    openLevelWithBus(1, n);
    engine::SceneObject* bus = engine->find("/Cars/Bus" + std::to_string(n));
    ASSERT_NE(bus, nullptr);
    for (const char* p : parts) EXPECT_NE(bus->findChild(p), nullptr) << p;
    // A missing flare has already been reported by the loop above; the guard only avoids
    // dereferencing null.
    if (engine::SceneObject* flare = bus->findChild("body/BackLightFlare")) {
      EXPECT_NE(flare->child(0), nullptr) << "the brake lights switch the flare and its twin";
    }
    engine::SceneObject* hull = bus->findChild("body/Hull");
    ASSERT_NE(hull, nullptr);
    auto* mesh = hull->getComponent<render::MeshRenderer>();
    ASSERT_NE(mesh, nullptr);
    // Stores the colour by value, because the next pass opens the level again with another bus.
    liveries.insert({mesh->color.r, mesh->color.g, mesh->color.b});
  }
  EXPECT_EQ(liveries.size(), 5u);
}

}  // namespace
