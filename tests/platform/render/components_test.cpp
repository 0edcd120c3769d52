/*
 * Loads small JSON scenes and checks what the render components make of them: materials, the lists
 * to draw and particles. A fragment of objects goes through load(), which runs one frame, and the
 * component under test is then fetched by its object's name. The particle tests take the same path
 * with a single object, so their system has already run for a frame when they first look at it.
 * Times are counted in frames of 1/60 s.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/lens_flare.h"
#include "platform/render/lighting.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_types.h"
#include "platform/render/scene_list.h"
#include "platform/render/text3d.h"
#include "support/engine_fixture.h"

using namespace testing_support;
using render::MeshRenderer;
using render::ParticleSystem;

namespace {

class RenderComponents : public EngineFixture {
 protected:
  RenderComponents() { render::registerTypes(); }

  bool load(const std::string& objects) {
    // Callers pass only the objects, parted by commas; the list and braces around them are added
    // here.
    writeScene("S", R"({ "scene": "S", "objects": [ )" + objects + " ] }");
    std::string error;
    const bool ok = engine->scenes().loadNow("S", &error);
    // Puts the loader's own message in the test output. The result is returned too, so that a
    // caller can stop.
    if (!ok) ADD_FAILURE() << error;
    frames(1);
    return ok;
  }

  // Returns a reference, so a fatal ASSERT, which needs a void function, cannot be used. Both
  // pointers are followed, so the object and the component have to exist.
  template <class T>
  T& on(const char* name) {
    engine::SceneObject* o = engine->find(name);
    EXPECT_NE(o, nullptr) << name;
    return *o->getComponent<T>();
  }
};

TEST_F(RenderComponents, SceneFieldsBecomeTheRenderersOwnMaterial) {
  ASSERT_TRUE(load(R"(
    { "name": "Road", "components": [ { "type": "MeshRenderer", "primitive": "wedge",
        "size": [12, 1, 300], "color": [0.5, 0.5, 0.5, 0.8], "transparent": true,
        "texture": "asphalt", "textureTiling": [1, 25], "textureOffset": [0.5, 0] } ] },
    { "name": "Twin", "components": [ { "type": "MeshRenderer", "texture": "arrows" } ] })"));
  MeshRenderer& road = on<MeshRenderer>("Road");
  ASSERT_TRUE(road.shape());
  EXPECT_EQ(road.shape()->kind, render::Primitive::Wedge);
  EXPECT_EQ(road.shape()->size, glm::vec3(12, 1, 300));
  render::Material& m = road.material();
  EXPECT_EQ(m.color(), glm::vec4(0.5f, 0.5f, 0.5f, 0.8f));
  EXPECT_TRUE(m.transparent());
  EXPECT_EQ(m.mainTexture(), "asphalt");
  EXPECT_EQ(m.mainTextureScale(), glm::vec2(1, 25));
  EXPECT_EQ(m.mainTextureOffset(), glm::vec2(0.5f, 0));

  // Each renderer scrolls its own copy.
  MeshRenderer& twin = on<MeshRenderer>("Twin");
  // Written on Twin and read on Road: with a shared material the road's offset would now be -5.
  twin.material().setMainTextureOffset({-5, 0});
  EXPECT_EQ(road.material().mainTextureOffset(), glm::vec2(0.5f, 0));
  // An empty log also shows that both texture names were known.
  EXPECT_TRUE(logs.lines().empty());
}

TEST_F(RenderComponents, UnknownNamesAreReportedOnceWithThePath) {
  ASSERT_TRUE(load(R"(
    { "name": "A", "components": [ { "type": "MeshRenderer", "primitive": "cube" } ] },
    { "name": "B", "components": [ { "type": "MeshRenderer", "shader": "Mobile/Diffuse" } ] },
    { "name": "C", "components": [ { "type": "MeshRenderer", "texture": "bricks" } ] })"));
  EXPECT_TRUE(logs.containsText("MeshRenderer on /A: unknown primitive \"cube\""));
  EXPECT_TRUE(logs.containsText("MeshRenderer on /B: unknown shader \"Mobile/Diffuse\""));
  EXPECT_TRUE(logs.containsText("MeshRenderer on /C: unknown texture \"bricks\""));
  // An unknown primitive leaves the renderer without a shape, while an unknown shader falls back
  // to the standard one.
  EXPECT_FALSE(on<MeshRenderer>("A").shape());
  EXPECT_EQ(on<MeshRenderer>("B").material().shader().name, "standard");
  EXPECT_EQ(on<MeshRenderer>("C").material().mainTexture(), "");
  frames(3);
  // Four frames have run by now; a message per frame would give 12 lines, not 3.
  EXPECT_EQ(logs.lines().size(), 3u);
}

TEST_F(RenderComponents, TheFrameListHoldsWhatIsShownInDrawingOrder) {
  ASSERT_TRUE(load(R"(
    { "name": "Near", "position": [0, 0, 5], "components": [ { "type": "MeshRenderer" } ] },
    { "name": "Far", "position": [0, 0, 50], "components": [ { "type": "MeshRenderer" } ] },
    { "name": "GlassNear", "position": [0, 0, 3],
      "components": [ { "type": "MeshRenderer", "transparent": true } ] },
    { "name": "GlassFar", "position": [0, 0, 30],
      "components": [ { "type": "MeshRenderer", "shader": "transparent" } ] },
    { "name": "Hidden", "shown": false,
      "children": [ { "name": "Inside", "components": [ { "type": "MeshRenderer" } ] } ] },
    { "name": "Off", "components": [ { "type": "MeshRenderer", "enabled": false } ] },
    { "name": "Nested", "position": [0, 0, 10],
      "children": [ { "name": "Child", "position": [0, 0, 10],
                      "components": [ { "type": "MeshRenderer" } ] } ] },
    { "name": "Sun", "components": [ { "type": "Light" } ] },
    { "name": "Sky", "components": [ { "type": "Environment", "fogDensity": 0.01 } ] },
    { "name": "BrakeLight", "components": [
        { "type": "LensFlare", "color": [1, 0, 0, 1], "brightness": 2, "size": 0.5 } ] },
    { "name": "PoliceLight", "components": [ { "type": "LensFlare", "enabled": false } ] },
    { "name": "Clock", "components": [
        { "type": "Text3D", "text": "0:59", "size": 2, "faceCamera": false, "alignment": 0 } ] })"));
  // Not part of the loaded scene, yet it has to turn up in the list as well.
  engine::SceneObject& kept = engine->createObject("Kept");
  kept.transform().localPosition = {0, 0, 1};
  kept.addComponent<MeshRenderer>();
  engine->keepAcrossScenes(kept);

  // With the eye at the origin the distances are the z values. Opaque pieces come nearest first:
  // 1, 5, 20, 50. Transparent ones come farthest first, 30 then 3, because blending needs what
  // lies behind to be drawn already.
  const render::SceneList list = render::collectScene(*engine, {0, 0, 0});
  std::vector<std::string> opaque, transparent;
  for (const auto& d : list.opaque) opaque.push_back(d.renderer->object().name());
  for (const auto& d : list.transparent) transparent.push_back(d.renderer->object().name());
  EXPECT_EQ(opaque, (std::vector<std::string>{"Kept", "Near", "Child", "Far"}));
  // One is transparent by its flag and the other by its shader name; both belong here.
  EXPECT_EQ(transparent, (std::vector<std::string>{"GlassFar", "GlassNear"}));
  ASSERT_EQ(list.opaque.size(), 4u);
  // Column 3 of the matrix is the translation: 10 from Nested plus 10 from Child.
  EXPECT_FLOAT_EQ(list.opaque[2].model[3].z, 20.f) << "world pose through the parent";
  EXPECT_EQ(list.lights.size(), 1u);
  ASSERT_NE(list.environment, nullptr);
  EXPECT_FLOAT_EQ(list.environment->fogDensity, 0.01f);
  ASSERT_EQ(list.flares.size(), 1u) << "a switched-off flare is not drawn";
  EXPECT_FLOAT_EQ(list.flares[0]->brightness, 2.f);
  ASSERT_EQ(list.texts.size(), 1u);
  EXPECT_EQ(list.texts[0]->text, "0:59");

  // The flare's switch turns it on and off, frame by frame.
  engine->find("PoliceLight")->getComponent<render::LensFlare>()->setEnabled(true);
  // No frame runs in between; the list is gathered anew by the call.
  EXPECT_EQ(render::collectScene(*engine, {0, 0, 0}).flares.size(), 2u);
}

class RenderParticles : public RenderComponents {
 protected:
  // The fields follow the type after a comma, so at least one has to be given.
  ParticleSystem& make(const std::string& fields) {
    EXPECT_TRUE(load(R"({ "name": "Fx", "components": [ { "type": "ParticleSystem", )" + fields +
                     " } ] }"));
    return on<ParticleSystem>("Fx");
  }
};

TEST_F(RenderParticles, ABurstPlaysOnceAndEnds) {
  ParticleSystem& ps = make(R"("burst": 30, "rate": 0, "duration": 0.5, "lifetime": 1)");
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_EQ(ps.particles().size(), 30u);
  // One second on top of the frame in load(): past the 0.5 s of emission and the 1 s each particle
  // lives.
  frames(60);
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_TRUE(ps.particles().empty());

  // The burst comes with the call itself, with no frame needed.
  ps.restart();
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_EQ(ps.particles().size(), 30u);
}

TEST_F(RenderParticles, ALoopingSystemEmitsAtItsRateUntilStopped) {
  ParticleSystem& ps = make(R"("looping": true, "rate": 60, "lifetime": 10, "maxParticles": 1000)");
  // Two seconds at 60 a second make 120. None die, as they live 10 s, and the cap of 1000 is far
  // off. The tolerance takes in the frame in load() and rounding.
  frames(120);
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_NEAR(static_cast<double>(ps.particles().size()), 120.0, 2.0);
  ps.stop();
  EXPECT_FALSE(ps.isPlaying());
  const std::size_t left = ps.particles().size();
  // After another 0.5 s the oldest are about 2.5 s old, well short of 10, so an unchanged count
  // means that nothing new was emitted.
  frames(30);
  EXPECT_EQ(ps.particles().size(), left) << "no new ones; the live ones fade out";
}

TEST_F(RenderParticles, PausedTimeFreezesThemAndTheCapHolds) {
  ParticleSystem& ps = make(R"("looping": true, "rate": 1000, "lifetime": 5, "maxParticles": 50)");
  // Half a second at 1000 a second would make 500 without the cap.
  frames(30);
  EXPECT_EQ(ps.particles().size(), 50u);
  engine->setTimeScale(0.f);
  const glm::vec3 was = ps.particles().front().position;
  // The position is compared exactly afterwards: at time scale 0 not even a small move is allowed.
  frames(30);
  EXPECT_EQ(ps.particles().front().position, was);
}

TEST_F(RenderParticles, ShowingTheObjectAgainPlaysFromTheStart) {
  ParticleSystem& ps = make(R"("burst": 5, "rate": 0, "duration": 0.1, "lifetime": 0.2)");
  // Half a second outlasts both the 0.1 s of emission and the 0.2 s lives.
  frames(30);
  ASSERT_FALSE(ps.isPlaying());
  // No frame runs between these calls or after them, so showing the object is itself what starts
  // the burst again.
  ps.object().setShown(false);
  ps.object().setShown(true);
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_EQ(ps.particles().size(), 5u);
}

TEST_F(RenderParticles, ParticlesFlyAlongTheObjectsUpAxisAndBadFieldsStaySane) {
  ParticleSystem& ps = make(R"("burst": 20, "rate": 0, "spread": 0, "speed": 10)");
  // Fatal, since the loop below would pass on an empty list.
  ASSERT_EQ(ps.particles().size(), 20u);
  // The object is not turned, so its up axis is world +y.
  for (const auto& p : ps.particles()) EXPECT_GT(p.velocity.y, 6.9f);

  // Fields can be overwritten with nonsense at run time. The lifetime in use must still be above
  // zero, and a cap of -1 has to end with no particles in spite of the burst of 20.
  ps.lifetime = -3.f;
  ps.rate = NAN;
  ps.maxParticles = -1;
  EXPECT_GT(ps.lifetimeSeconds(), 0.f);
  ps.restart();
  frames(10);
  EXPECT_TRUE(ps.particles().empty());
}

}  // namespace
