/*
 * Checks the meshes built for the primitive shapes and the helpers that name them, key them and
 * choose their level of detail. A table of shapes goes through one geometric test of bounds,
 * normals and winding, and separate tests cover single rules. Two later groups build meshes from a
 * derived input and measure the result: one from the segment count chosen for a size on screen,
 * the other from a unit shape scaled up to a given size.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/render/mesh.h"

using render::buildMesh;
using render::MeshData;
using render::Primitive;
using render::PrimitiveShape;

namespace {

// One row of the shape table: the shape to build and the box its vertices must fill exactly,
// centred on the origin for most shapes.
struct ShapeCase {
  const char* name;
  PrimitiveShape shape;
  glm::vec3 min, max;  // expected bounds
};

// Makes GoogleTest print the row's name rather than its bytes when a case fails.
void PrintTo(const ShapeCase& c, std::ostream* os) {
  *os << c.name;
}

// Becomes the last part of the test name, so row names may hold only letters, digits and
// underscores and must differ.
std::string caseName(const ::testing::TestParamInfo<ShapeCase>& info) {
  return info.param.name;
}

class RenderMeshShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(RenderMeshShapes, AreClosedUnderTheirSizeWithOutwardFaces) {
  const ShapeCase& c = GetParam();
  const MeshData m = buildMesh(c.shape);
  ASSERT_FALSE(m.indices.empty());
  ASSERT_EQ(m.indices.size() % 3, 0u);

  // The bounds start inside out, so the first vertex sets both of them.
  glm::vec3 lo(1e9f), hi(-1e9f);
  for (const auto& v : m.vertices) {
    EXPECT_NEAR(glm::length(v.normal), 1.f, 1e-4f);
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(lo[k], c.min[k], 1e-3f) << "axis " << k;
    EXPECT_NEAR(hi[k], c.max[k], 1e-3f) << "axis " << k;
  }

  int degenerate = 0;
  for (std::size_t i = 0; i < m.indices.size(); i += 3) {
    ASSERT_LT(m.indices[i + 2], m.vertices.size());
    const auto& a = m.vertices[m.indices[i]];
    const auto& b = m.vertices[m.indices[i + 1]];
    const auto& d = m.vertices[m.indices[i + 2]];
    // Points to the side from which a, b, d run counter-clockwise; its length is twice the
    // triangle's area.
    const glm::vec3 face = glm::cross(b.position - a.position, d.position - a.position);
    // A triangle with no area has no direction to compare, so it is counted and the check after
    // the loop refuses it.
    if (glm::length(face) < 1e-9f) {
      ++degenerate;
      continue;
    }
    // The winding and the shading normals must agree, or culling eats the lit side.
    const glm::vec3 shading = a.normal + b.normal + d.normal;
    // Only the sign matters, so the three normals are summed without being averaged.
    EXPECT_GT(glm::dot(face, shading), 0.f) << "triangle " << i / 3;
  }
  EXPECT_EQ(degenerate, 0);
}

// Some bounds are not simply half the size. The short capsule is lower than it is wide, so it
// becomes a ball of radius 0.5. The plane ignores its height. The torus has ring radius 4 / 2 = 2
// plus tube radius 0.5, hence 2.5. Segments of -5 are raised to 3, which puts corners at 0, 120
// and 240 degrees: x runs from 0.5 down to 0.5 * cos 120 = -0.25, and z reaches 0.5 * sin 120 =
// 0.433.
INSTANTIATE_TEST_SUITE_P(
    All, RenderMeshShapes,
    ::testing::Values(
        ShapeCase{"box", {Primitive::Box, {2, 4, 6}}, {-1, -2, -3}, {1, 2, 3}},
        ShapeCase{"wedge", {Primitive::Wedge, {2, 1, 8}}, {-1, -0.5f, -4}, {1, 0.5f, 4}},
        ShapeCase{"cylinder",
                  {Primitive::Cylinder, {2, 3, 1}, 0.1f, 32},
                  {-1, -1.5f, -0.5f},
                  {1, 1.5f, 0.5f}},
        ShapeCase{"sphere", {Primitive::Sphere, {2, 2, 2}, 0.1f, 16}, {-1, -1, -1}, {1, 1, 1}},
        ShapeCase{"capsule",
                  {Primitive::Capsule, {1, 3, 1}, 0.1f, 16},
                  {-0.5f, -1.5f, -0.5f},
                  {0.5f, 1.5f, 0.5f}},
        ShapeCase{"shortCapsuleIsARoundBall",
                  {Primitive::Capsule, {1, 0.2f, 1}, 0.1f, 16},
                  {-0.5f, -0.5f, -0.5f},
                  {0.5f, 0.5f, 0.5f}},
        ShapeCase{"plane", {Primitive::Plane, {10, 1, 4}}, {-5, 0, -2}, {5, 0, 2}},
        ShapeCase{"torus",
                  {Primitive::Torus, {4, 1, 1}, 0.5f, 24},
                  {-2.5f, -2.5f, -0.5f},
                  {2.5f, 2.5f, 0.5f}},
        ShapeCase{"fewestSegments",
                  {Primitive::Cylinder, {1, 1, 1}, 0.1f, -5},
                  {-0.25f, -0.5f, -0.433f},
                  {0.5f, 0.5f, 0.433f}}),
    caseName);

TEST(RenderMesh, TheWedgeRisesTowardsItsBack) {
  const MeshData m = buildMesh({Primitive::Wedge, {2, 1, 4}});
  // Top edge only at the back: no vertex is high up at the front.
  for (const auto& v : m.vertices) {
    // The wedge is 1 high and 4 deep, so its top is at y = 0.5 and its back at z = 2; both limits
    // leave 0.01 for rounding.
    if (v.position.y > 0.49f) {
      EXPECT_GT(v.position.z, 1.99f);
    }
  }
}

TEST(RenderMesh, NamesRoundTripAndUnknownNamesAreRefused) {
  for (Primitive p : {Primitive::Box, Primitive::Wedge, Primitive::Cylinder, Primitive::Sphere,
                      Primitive::Capsule, Primitive::Plane, Primitive::Torus})
    EXPECT_EQ(render::primitiveFromName(render::primitiveName(p)), p);
  // Matching is case-sensitive: the enumerator's own spelling is not an accepted name.
  EXPECT_FALSE(render::primitiveFromName("Box"));
  EXPECT_FALSE(render::primitiveFromName(""));
  EXPECT_NE(render::primitiveNames().find("torus"), std::string::npos);
}

TEST(RenderMesh, ZeroSizesStillGiveFiniteNormals) {
  const MeshData m = buildMesh({Primitive::Sphere, {0, 0, 0}});
  // A normal divided by a zero size would turn into NaN, and EXPECT_NEAR fails on NaN because
  // every comparison with it is false.
  for (const auto& v : m.vertices) EXPECT_NEAR(glm::length(v.normal), 1.f, 1e-3f);
}

// Equal shapes must share a key, and a change in one size axis or in the tube radius must alter
// it. A key that left out either field would be the same for two different meshes.
TEST(RenderMesh, KeysTellApartShapesThatBuildDifferently) {
  const PrimitiveShape a{Primitive::Box, {1, 1, 1}};
  PrimitiveShape b = a;
  EXPECT_EQ(render::meshKey(a), render::meshKey(b));
  b.size.z = 2;
  EXPECT_NE(render::meshKey(a), render::meshKey(b));
  PrimitiveShape t{Primitive::Torus, {1, 1, 1}, 0.1f}, u = t;
  u.tubeRadius = 0.2f;
  EXPECT_NE(render::meshKey(t), render::meshKey(u));
}

}  // namespace

namespace {

// The worst gap, in the shape's own units, between a cylinder's round rim and its polygon.
float rimSag(const MeshData& m, float radius) {
  // A flat normal picks the side wall and leaves out the caps, and a positive y keeps just its
  // upper ring. Sorting the angles makes neighbours on the rim neighbours in the list. A chord
  // across angle d falls short of the circle by radius * (1 - cos(d / 2)), and vertices at the
  // same angle add nothing.
  std::vector<float> angles;
  for (const auto& v : m.vertices)
    if (v.normal.y == 0.f && v.position.y > 0.f)
      angles.push_back(std::atan2(v.position.z, v.position.x));
  std::sort(angles.begin(), angles.end());
  float sag = 0.f;
  for (std::size_t i = 0; i + 1 < angles.size(); ++i)
    sag = std::max(sag, radius * (1.f - std::cos((angles[i + 1] - angles[i]) * 0.5f)));
  return sag;
}

TEST(RenderMesh, DistantRoundShapesTakeFewerSegmentsButKeepTheirOutlineWithinAPixel) {
  int previous = 0;
  for (float pixels : {0.5f, 4.f, 20.f, 80.f, 300.f, 1500.f}) {
    SCOPED_TRACE(pixels);
    // Sized so that one unit is one pixel on screen.
    PrimitiveShape s{Primitive::Cylinder, {2 * pixels, 1, 2 * pixels}};
    // The shape's own count is an upper limit for segmentsOnScreen, so it starts high enough not
    // to decide the result.
    s.segments = 128;
    s.segments = render::segmentsOnScreen(s, pixels);
    EXPECT_GE(s.segments, previous);  // nearer never gets fewer
    previous = s.segments;
    // The radius in units equals the radius in pixels, so the sag reads directly as pixels.
    EXPECT_LE(rimSag(buildMesh(s), pixels), 1.05f);
    if (pixels <= 80.f) {
      // 24 segments are enough up to this size: corners are 15 degrees apart, and 80 * (1 - cos
      // 7.5) is about 0.68 pixels.
      EXPECT_LE(s.segments, 24);
    }
  }
}

TEST(RenderMesh, ScreenSizeLeavesSegmentsAloneWhereTheyDoNotHelp) {
  struct Case {
    const char* what;
    Primitive kind;
    int segments;
    float pixels;
    int expected;
  };
  const float inf = std::numeric_limits<float>::infinity();
  // An infinite or unknown size keeps the shape's own count, after the clamp to 128. NaN has to be
  // caught before any conversion to int, which C++ leaves undefined. A negative size counts as
  // very small and gives the capsule its floor of 8.
  for (const Case& c : {
           Case{"a box has no segments to save", Primitive::Box, 24, 1.f, 24},
           Case{"never more than the shape's own", Primitive::Sphere, 6, 5000.f, 6},
           Case{"the camera inside it", Primitive::Sphere, 24, inf, 24},
           Case{"no size known", Primitive::Torus, 24, std::nanf(""), 24},
           Case{"out of range is clamped as when built", Primitive::Capsule, 500, inf, 128},
           Case{"far off still round", Primitive::Capsule, 24, -3.f, 8},
       }) {
    PrimitiveShape s{c.kind, {1, 1, 1}};
    s.segments = c.segments;
    EXPECT_EQ(render::segmentsOnScreen(s, c.pixels), c.expected) << c.what;
  }
}

}  // namespace

namespace {

// Whether the unit mesh scaled by `size` matches, vertex by vertex, the mesh `size` builds.
bool unitMeshScalesTo(Primitive kind, glm::vec3 size) {
  PrimitiveShape unit{kind, {1, 1, 1}}, sized{kind, size};
  // Both meshes need the same segment count, or their vertices could not be compared one by one.
  unit.segments = sized.segments = 12;
  const MeshData u = buildMesh(unit), s = buildMesh(sized);
  if (u.vertices.size() != s.vertices.size() || u.indices != s.indices) return false;
  for (std::size_t i = 0; i < u.vertices.size(); ++i) {
    const auto &a = u.vertices[i], &b = s.vertices[i];
    if (glm::length(a.position * size - b.position) > 1e-4f) return false;
    // Normals under a stretch are divided by it, not multiplied, and then brought back to length
    // one. With size (2, 0.5, 3), a normal along (1, 1, 0) turns towards (0.5, 2, 0).
    if (glm::length(glm::normalize(a.normal / size) - b.normal) > 1e-4f) return false;
    if (glm::length(a.uv - b.uv) > 1e-5f) return false;
  }
  return true;
}

TEST(RenderMesh, ShapesDrawnFromTheirUnitMeshLookAsIfBuiltAtTheirSize) {
  for (Primitive kind : {Primitive::Box, Primitive::Wedge, Primitive::Cylinder, Primitive::Sphere,
                         Primitive::Capsule, Primitive::Plane, Primitive::Torus}) {
    SCOPED_TRACE(render::primitiveName(kind));
    // Equality tests both answers: a kind that claims to scale must match, and one that does not
    // claim it must really differ. The three unequal factors expose parts that do not stretch with
    // each axis.
    EXPECT_EQ(render::scalesFromUnit(kind), unitMeshScalesTo(kind, {2.f, 0.5f, 3.f}));
  }
}

}  // namespace
