/*
 * Checks the matrices behind the camera and the sun's shadow map by projecting known world points
 * and looking at where they land. The camera tests fix the axis convention and the handling of
 * unusable values, and the shadow test slides the focus along and expects a fixed point to keep
 * its position within a texel.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/render/view_math.h"

namespace {

// Divides by w to get from clip space to the -1..1 range of the picture. Behind the camera w is
// negative and the result is mirrored, so use it only for points in front.
glm::vec3 ndc(const render::View& v, glm::vec3 world) {
  const glm::vec4 c = v.viewProjection * glm::vec4(world, 1.f);
  return glm::vec3(c) / c.w;
}

TEST(RenderViewMath, TheCameraLooksAlongItsForwardWithItsRightOnTheRight) {
  struct Case {
    const char* name;
    glm::vec3 eulerDegrees;
    glm::vec3 ahead, right, up;  // world directions as the turned camera sees them
  };
  // Unturned, the camera looks along +Z with +X on its right. A yaw of +90 turns it to +X, and a
  // pitch of +90 points it down with +Z at the top of the picture.
  for (const Case& c : {Case{"level", {0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
                        Case{"turned right", {0, 90, 0}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                        Case{"looking down", {90, 0, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}}}) {
    SCOPED_TRACE(c.name);
    const glm::vec3 eye{3, 2, 1};
    const render::View v = render::cameraView(eye, glm::quat(glm::radians(c.eulerDegrees)), 60,
                                              0.3f, 1000, 16.f / 9.f);
    const glm::vec3 centre = ndc(v, eye + c.ahead * 10.f);
    EXPECT_NEAR(centre.x, 0.f, 1e-4f);
    EXPECT_NEAR(centre.y, 0.f, 1e-4f);
    EXPECT_GT(centre.z, -1.f);
    EXPECT_LT(centre.z, 1.f);
    EXPECT_GT(ndc(v, eye + c.ahead * 10.f + c.right).x, 0.05f);
    EXPECT_GT(ndc(v, eye + c.ahead * 10.f + c.up).y, 0.05f);
    // Looks at w before the divide, which would hide its sign.
    const glm::vec4 behind = v.viewProjection * glm::vec4(eye - c.ahead * 10.f, 1.f);
    EXPECT_LT(behind.w, 0.f);
  }
}

TEST(RenderViewMath, BadCameraValuesAreMadeSane) {
  // The field of view is NaN, the near plane negative, and the far plane and aspect ratio zero.
  const render::View v = render::cameraView({0, 0, 0}, glm::quat(1, 0, 0, 0), NAN, -1.f, 0.f, 0.f);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) ASSERT_TRUE(std::isfinite(v.viewProjection[i][j]));
  EXPECT_NEAR(ndc(v, {0, 0, 10}).x, 0.f, 1e-4f);
}

TEST(RenderViewMath, TheShadowWindowMovesInWholeTexels) {
  const glm::vec3 sun = glm::normalize(glm::vec3(-0.4f, -0.6f, 0.7f));
  constexpr int kMap = 1024;
  constexpr float kRadius = 40.f;
  // A fixed point keeps its place within a texel wherever the focus slides.
  float firstFraction = -1.f;
  for (int i = 0; i < 20; ++i) {
    const glm::vec3 focus{0.37f * static_cast<float>(i), 0.f, 1.13f * static_cast<float>(i)};
    const glm::mat4 m = render::shadowViewProjection(sun, focus, kRadius, kMap);
    const glm::vec4 p = m * glm::vec4(5.f, 1.f, 7.f, 1.f);
    // Maps -1..1 to 0..1024 texels, so the centre falls on 512.
    const float texels = (p.x / p.w * 0.5f + 0.5f) * kMap;
    const float fraction = texels - std::floor(texels);
    // A fraction is never negative, so -1 can mark that none is stored yet.
    if (firstFraction < 0.f) firstFraction = fraction;
    EXPECT_NEAR(fraction, firstFraction, 2e-2f) << "focus " << i;
    const glm::vec4 f = m * glm::vec4(focus, 1.f);
    // One texel is 2 / 1024, about 0.002 in this range, so the limit leaves room for snapping to
    // whole texels.
    EXPECT_LT(std::abs(f.x / f.w), 0.01f);
    EXPECT_LT(std::abs(f.z / f.w), 0.5f) << "the focus sits mid-depth";
  }
}

}  // namespace
