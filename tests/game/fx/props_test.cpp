/*
 * Moving props are run for a known stretch of game time and compared with the offset or angle that
 * speed times time gives. Each behaviour gets its target object before the first frame, and frames
 * of zero length let starts run without moving anything. Rotations are compared through
 * sameRotation, because a quaternion and its negative turn things alike.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "fx/arrow.h"
#include "fx/button_rotate.h"
#include "fx/rotar_rotation.h"
#include "fx/wheel_rotation.h"
#include "game/fx/fx_fixture.h"
#include "platform/render/mesh_renderer.h"

namespace {

using fx_test::sameRotation;

// The axis must have unit length, as angleAxis does not normalise it.
glm::quat turned(float degrees, glm::vec3 axis) {
  return glm::angleAxis(glm::radians(degrees), axis);
}

class FxProps : public fx_test::FxFixture {};

struct ScaleCase {
  float timeScale;
  double fps;
};

TEST_F(FxProps, EveryPropMovesOnScaledGameTimeWhateverTheFrameRate) {
  // Two frame rates at full speed catch movement counted per frame; half speed and a stopped clock
  // catch movement on real time.
  for (const ScaleCase c :
       {ScaleCase{1.f, 60.0}, ScaleCase{1.f, 30.0}, ScaleCase{0.5f, 60.0}, ScaleCase{0.f, 60.0}}) {
    SCOPED_TRACE(testing::Message() << "time scale " << c.timeScale << " at " << c.fps << " fps");
    restart();  // the arrow scrolls on the game clock since start
    auto& strip = make("Strip");
    auto& quad = strip.addComponent<render::MeshRenderer>();
    auto& arrow = strip.addComponent<game::Arrow>();
    arrow.quad = &strip;
    auto& car = make("Car");
    auto& wheels = car.addComponent<game::wheelrotation>();
    auto& fr = make("FR", &car);
    auto& rl = make("RL", &car);
    wheels.wheelFR = &fr;
    wheels.wheelRL = &rl;  // two of four set: the others are skipped
    auto& rotor = make("Rotor");
    rotor.addComponent<game::rotarRotation>().speed = 5.f;  // its start replaces this
    auto& spinner = make("Spinner");
    spinner.addComponent<game::buttonRotate>();

    frames(1, 0.0);  // starts run, no time passes
    setTimeScale(c.timeScale);
    seconds(0.2, c.fps);
    // At full speed t is 0.2: the arrow has moved by -0.1, the wheels by 200 degrees and the rotor
    // by 256. At half speed each is halved, and at scale 0 nothing moves.
    const float t = 0.2f * c.timeScale;

    EXPECT_NEAR(quad.material().mainTextureOffset().x, -0.5f * t, 1e-4f);
    EXPECT_EQ(quad.material().mainTextureOffset().y, 0.f);
    EXPECT_TRUE(sameRotation(fr.transform().localRotation, turned(1000.f * t, {1, 0, 0})));
    EXPECT_TRUE(sameRotation(rl.transform().localRotation, turned(1000.f * t, {1, 0, 0})));
    EXPECT_EQ(rotor.getComponent<game::rotarRotation>()->speed, 1280.f);
    EXPECT_TRUE(sameRotation(rotor.transform().localRotation, turned(1280.f * t, {0, 0, 1})));
    EXPECT_TRUE(sameRotation(spinner.transform().localRotation, turned(1000.f * t, {0, 0, 1})));
    // The next round's first steps expect normal speed, and the old props must be gone before new
    // ones are built.
    setTimeScale(1.f);
    for (auto* o : {&strip, &car, &rotor, &spinner}) engine->destroy(*o);
    frames(1, 0.0);
  }
}

TEST_F(FxProps, TheArrowOffsetGrowsUnwrappedAndOnlyItsOwnMaterialScrolls) {
  auto& strip = make("Strip");
  auto& quad = strip.addComponent<render::MeshRenderer>();
  auto& other = make("Other").addComponent<render::MeshRenderer>();
  // The arrow sits on a different object from the quad it scrolls, so it has to follow the link.
  make("Arrow").addComponent<game::Arrow>().quad = &strip;
  seconds(10.0);
  // 10 s at -0.5 per second gives -5. An offset wrapped into one tile would read 0 here.
  EXPECT_NEAR(quad.material().mainTextureOffset().x, -5.f, 1e-3f);
  EXPECT_EQ(other.material().mainTextureOffset(), glm::vec2(0.f));
}

TEST_F(FxProps, AnArrowWithoutAQuadOrRendererDoesNothing) {
  make("Arrow").addComponent<game::Arrow>();
  auto& bare = make("Bare");
  make("Arrow2").addComponent<game::Arrow>().quad = &bare;
  seconds(0.5);
  // Both incomplete set-ups must stay silent as well as harmless, so no log text may mention the
  // arrows.
  EXPECT_FALSE(logs.containsText("Arrow"));
}

}  // namespace
