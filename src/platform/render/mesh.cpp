/*
 * Generates the triangles of the primitive shapes, centred on the origin, and the figures needed
 * to cache, simplify and cull them. buildMesh cleans the sizes and the segment count, then passes
 * them to one builder function, which appends vertices and indices through Builder. Triangles are
 * wound counter-clockwise seen from outside. The key, the bounds and the segment choice are worked
 * out from the shape alone, without building it, so they must stay in step with what the builders
 * do.
 */
#include "platform/render/mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace render {
namespace {

// Names are looked up here in both directions. A new primitive needs a row and a larger array
// size, or its name reads as "?" and cannot be parsed.
constexpr std::array<std::pair<Primitive, const char*>, 7> kNames{{
    {Primitive::Box, "box"},
    {Primitive::Wedge, "wedge"},
    {Primitive::Cylinder, "cylinder"},
    {Primitive::Sphere, "sphere"},
    {Primitive::Capsule, "capsule"},
    {Primitive::Plane, "plane"},
    {Primitive::Torus, "torus"},
}};

// Appends to a MeshData owned by the caller, which must outlive it. Indices count from the start
// of that mesh, so several pieces can share one mesh.
class Builder {
 public:
  explicit Builder(MeshData& m) : m_(m) {}
  std::uint32_t vertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
    m_.vertices.push_back({p, n, uv});
    return static_cast<std::uint32_t>(m_.vertices.size() - 1);
  }
  void tri(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    m_.indices.insert(m_.indices.end(), {a, b, c});
  }
  // A flat polygon (3 or 4 corners, wound outwards) with its own vertices.
  void flat(std::initializer_list<glm::vec3> corners, std::initializer_list<glm::vec2> uvs) {
    std::vector<glm::vec3> p(corners);
    std::vector<glm::vec2> t(uvs);
    // The normal comes from the first three corners, so they must not lie on one line, and their
    // winding decides which way the face looks.
    const glm::vec3 n = glm::normalize(glm::cross(p[1] - p[0], p[2] - p[0]));
    const std::uint32_t first = static_cast<std::uint32_t>(m_.vertices.size());
    for (std::size_t i = 0; i < p.size(); ++i) vertex(p[i], n, t[i]);
    // A fan from the first corner: four corners give triangles 0 1 2 and 0 2 3.
    for (std::uint32_t i = 1; i + 1 < p.size(); ++i) tri(first, first + i, first + i + 1);
  }

 private:
  MeshData& m_;
};

// One face of a box: normal n, in-face axes u and v with cross(u, v) = n.
void boxFace(Builder& b, glm::vec3 half, glm::vec3 n, glm::vec3 u, glm::vec3 v) {
  // The three axes are perpendicular, so each component of the sum is 1 or -1 and the product with
  // `half` is a corner of the box.
  auto at = [&](float su, float sv) { return (n + su * u + sv * v) * half; };
  b.flat({at(-1, -1), at(1, -1), at(1, 1), at(-1, 1)}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
}

void buildBox(Builder& b, glm::vec3 size) {
  const glm::vec3 h = size * 0.5f;
  const glm::vec3 X{1, 0, 0}, Y{0, 1, 0}, Z{0, 0, 1};
  boxFace(b, h, X, -Z, Y);
  boxFace(b, h, -X, Z, Y);
  boxFace(b, h, Y, X, -Z);
  boxFace(b, h, -Y, X, Z);
  boxFace(b, h, Z, X, Y);
  boxFace(b, h, -Z, -X, Y);
}

void buildWedge(Builder& b, glm::vec3 size) {
  const glm::vec3 h = size * 0.5f;
  // The slope climbs from the bottom edge at -Z to the top edge at +Z, so there is no front face
  // and the full height stands at the back.
  const glm::vec3 A{-h.x, -h.y, -h.z}, B{h.x, -h.y, -h.z}, C{h.x, -h.y, h.z}, D{-h.x, -h.y, h.z};
  const glm::vec3 E{h.x, h.y, h.z}, F{-h.x, h.y, h.z};
  b.flat({A, B, C, D}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});  // bottom
  b.flat({D, C, E, F}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});  // back
  b.flat({A, F, E, B}, {{0, 0}, {0, 1}, {1, 1}, {1, 0}});  // slope
  b.flat({B, E, C}, {{0, 0}, {1, 1}, {1, 0}});             // +X side
  b.flat({A, D, F}, {{0, 0}, {1, 0}, {1, 1}});             // -X side
}

void buildPlane(Builder& b, glm::vec3 size) {
  const float x = size.x * 0.5f, z = size.z * 0.5f;
  // A single face looking up (+Y) at height 0; size.y plays no part.
  b.flat({{-x, 0, z}, {x, 0, z}, {x, 0, -z}, {-x, 0, -z}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
}

void buildCylinder(Builder& b, glm::vec3 size, int seg) {
  const float rx = size.x * 0.5f, rz = size.z * 0.5f, hy = size.y * 0.5f;
  const float tau = glm::two_pi<float>();
  std::vector<std::uint32_t> bottom, top;
  // Runs to `seg` inclusive: the last pair repeats the first position with u = 1, so the texture
  // does not run backwards across the seam. With 8 segments each rim has 9 vertices.
  for (int i = 0; i <= seg; ++i) {
    const float t = tau * static_cast<float>(i) / static_cast<float>(seg);
    const float c = std::cos(t), s = std::sin(t);
    // On an ellipse the normal is the position divided by the squared radii, not the direction
    // from the centre. With radii 2 and 1 at 45 degrees it is (0.45, 0.89), while the position
    // points along (0.89, 0.45).
    const glm::vec3 n = glm::normalize(glm::vec3(c / rx, 0.f, s / rz));
    const float u = static_cast<float>(i) / static_cast<float>(seg);
    bottom.push_back(b.vertex({rx * c, -hy, rz * s}, n, {u, 0}));
    top.push_back(b.vertex({rx * c, hy, rz * s}, n, {u, 1}));
  }
  for (int i = 0; i < seg; ++i) {
    b.tri(bottom[i], top[i], top[i + 1]);
    b.tri(bottom[i], top[i + 1], bottom[i + 1]);
  }
  // The caps get vertices of their own, because sharing the side's would smooth the hard edge.
  for (float side : {1.f, -1.f}) {
    const glm::vec3 n{0, side, 0};
    const std::uint32_t centre = b.vertex({0, side * hy, 0}, n, {0.5f, 0.5f});
    std::vector<std::uint32_t> rim;
    for (int i = 0; i <= seg; ++i) {
      const float t = tau * static_cast<float>(i) / static_cast<float>(seg);
      const float c = std::cos(t), s = std::sin(t);
      rim.push_back(b.vertex({rx * c, side * hy, rz * s}, n, {0.5f + 0.5f * c, 0.5f + 0.5f * s}));
    }
    for (int i = 0; i < seg; ++i) {
      // The angle runs from +X to +Z, which is clockwise seen from above, so the top cap swaps its
      // rim corners to face up.
      if (side > 0)
        b.tri(centre, rim[i + 1], rim[i]);
      else
        b.tri(centre, rim[i], rim[i + 1]);
    }
  }
}

// Rings of an ellipsoid from the top pole (phi 0) to the bottom (phi pi); each ring may be shifted
// along Y (the capsule's two halves). Consecutive rings are joined by quads.
struct Ring {
  float phi;
  float shift;
};

void buildRings(Builder& b, glm::vec3 radii, const std::vector<Ring>& rings, int slices) {
  const float tau = glm::two_pi<float>();
  // The full height including the shift between the halves, so that v runs from 0 at the bottom to
  // 1 at the top over a capsule's straight part too.
  const float height = radii.y * 2.f + (rings.front().shift - rings.back().shift);
  std::vector<std::vector<std::uint32_t>> grid;
  for (const Ring& r : rings) {
    std::vector<std::uint32_t> row;
    const float sp = std::sin(r.phi), cp = std::cos(r.phi);
    for (int j = 0; j <= slices; ++j) {
      const float t = tau * static_cast<float>(j) / static_cast<float>(slices);
      const glm::vec3 unit{sp * std::cos(t), cp, sp * std::sin(t)};
      const glm::vec3 p = unit * radii + glm::vec3(0, r.shift, 0);
      const glm::vec3 n = glm::normalize(unit / radii);
      const float v = height > 0.f ? (p.y + height * 0.5f) / height : 0.5f;
      row.push_back(b.vertex(p, n, {static_cast<float>(j) / static_cast<float>(slices), v}));
    }
    grid.push_back(std::move(row));
  }
  for (std::size_t i = 0; i + 1 < rings.size(); ++i) {
    const bool poleAbove = rings[i].phi <= 0.f;
    const bool poleBelow = rings[i + 1].phi >= glm::pi<float>();
    // A capsule has two equator rings. When they are shifted apart, the band between them is its
    // straight side; with no straight part they coincide and the band would have no area.
    const bool flatBand = rings[i].phi == rings[i + 1].phi && rings[i].shift == rings[i + 1].shift;
    if (flatBand) continue;
    for (int j = 0; j < slices; ++j) {
      const std::uint32_t a = grid[i][j], bb = grid[i + 1][j], c = grid[i + 1][j + 1],
                          d = grid[i][j + 1];
      // At a pole a whole ring sits on one point, so one triangle of each quad has no area and is
      // left out.
      if (!poleBelow) b.tri(a, c, bb);
      if (!poleAbove) b.tri(a, d, c);
    }
  }
}

void buildSphere(Builder& b, glm::vec3 size, int seg) {
  // At least two stacks, so that there is a ring between the poles; 16 segments give 8 stacks and
  // 9 rings.
  const int stacks = std::max(2, seg / 2);
  std::vector<Ring> rings;
  for (int i = 0; i <= stacks; ++i)
    rings.push_back({glm::pi<float>() * static_cast<float>(i) / static_cast<float>(stacks), 0.f});
  buildRings(b, size * 0.5f, rings, seg);
}

void buildCapsule(Builder& b, glm::vec3 size, int seg) {
  const float rx = size.x * 0.5f, rz = size.z * 0.5f;
  const float cap = (rx + rz) * 0.5f;
  // Half the straight part. A size of 1 x 2 x 1 gives caps of 0.5 and a half of 0.5. When the
  // height is less than the two caps need, this is 0 and the capsule comes out taller than asked.
  const float half = std::max(0.f, size.y * 0.5f - cap);
  const int stacks = std::max(1, seg / 4);
  std::vector<Ring> rings;
  const float quarter = glm::half_pi<float>();
  for (int i = 0; i <= stacks; ++i)
    rings.push_back({quarter * static_cast<float>(i) / static_cast<float>(stacks), half});
  for (int i = 0; i <= stacks; ++i)
    rings.push_back(
        {quarter + quarter * static_cast<float>(i) / static_cast<float>(stacks), -half});
  buildRings(b, {rx, cap, rz}, rings, seg);
}

void buildTorus(Builder& b, glm::vec3 size, float tube, int seg) {
  // The ring lies in the XY plane around Z. size.x is the diameter of the tube's centre line, so
  // the outer radius is half of it plus the tube; size.y and size.z are not used.
  const float ring = size.x * 0.5f;
  const int around = std::max(3, seg / 2);
  const float tau = glm::two_pi<float>();
  std::vector<std::vector<std::uint32_t>> grid;
  for (int i = 0; i <= seg; ++i) {
    const float t = tau * static_cast<float>(i) / static_cast<float>(seg);
    const glm::vec3 out{std::cos(t), std::sin(t), 0.f};
    std::vector<std::uint32_t> row;
    for (int j = 0; j <= around; ++j) {
      const float p = tau * static_cast<float>(j) / static_cast<float>(around);
      const glm::vec3 n = std::cos(p) * out + std::sin(p) * glm::vec3(0, 0, 1);
      row.push_back(b.vertex(out * ring + n * tube, n,
                             {static_cast<float>(i) / static_cast<float>(seg),
                              static_cast<float>(j) / static_cast<float>(around)}));
    }
    grid.push_back(std::move(row));
  }
  for (int i = 0; i < seg; ++i)
    for (int j = 0; j < around; ++j) {
      b.tri(grid[i][j], grid[i + 1][j], grid[i + 1][j + 1]);
      b.tri(grid[i][j], grid[i + 1][j + 1], grid[i][j + 1]);
    }
}

}  // namespace

std::optional<Primitive> primitiveFromName(std::string_view name) {
  for (const auto& [p, n] : kNames)
    if (name == n) return p;
  return std::nullopt;
}

const char* primitiveName(Primitive p) {
  for (const auto& [q, n] : kNames)
    if (q == p) return n;
  return "?";
}

std::string primitiveNames() {
  std::string out;
  for (const auto& [p, n] : kNames) out += (out.empty() ? "" : ", ") + std::string(n);
  return out;
}

MeshData buildMesh(const PrimitiveShape& shape) {
  MeshData m;
  Builder b(m);
  // A zero or negative extent would give NaN normals; a sliver is as good as nothing.
  const glm::vec3 size = glm::max(shape.size, glm::vec3(1e-4f));
  // meshKey and segmentsOnScreen use the same limits; change them together, or a key will no
  // longer describe the mesh built for it.
  const int seg = std::clamp(shape.segments, 3, 128);
  switch (shape.kind) {
    case Primitive::Box:
      buildBox(b, size);
      break;
    case Primitive::Wedge:
      buildWedge(b, size);
      break;
    case Primitive::Cylinder:
      buildCylinder(b, size, seg);
      break;
    case Primitive::Sphere:
      buildSphere(b, size, seg);
      break;
    case Primitive::Capsule:
      buildCapsule(b, size, seg);
      break;
    case Primitive::Plane:
      buildPlane(b, size);
      break;
    case Primitive::Torus:
      buildTorus(b, size, std::max(shape.tubeRadius, 1e-4f), seg);
      break;
  }
  return m;
}

// Picks the segment count that keeps the outline within about one pixel of a true circle of radius
// `pixels`, never more than the shape's own. For 50 pixels it needs 15.7 and takes 16.
int segmentsOnScreen(const PrimitiveShape& s, float pixels) {
  const int own = std::clamp(s.segments, 3, 128);
  const bool round = s.kind == Primitive::Cylinder || s.kind == Primitive::Sphere ||
                     s.kind == Primitive::Capsule || s.kind == Primitive::Torus;
  if (!round || !(pixels < 1e6f)) return own;  // NaN and the camera inside keep them all
  // A chord over 2*pi/n of a circle of radius r strays r*(1 - cos(pi/n)) ~ r*pi^2/(2n^2) from it.
  const float needed = glm::pi<float>() * std::sqrt(std::max(pixels, 0.f) * 0.5f);
  // Fixed steps keep the number of different meshes small while a shape's size on screen changes.
  // A need above 96 falls through to the shape's own count.
  for (int step : {8, 12, 16, 24, 32, 48, 64, 96})
    if (static_cast<float>(step) >= needed) return std::min(own, step);
  return own;
}

// True when stretching a mesh of size 1 puts its vertices where building at the full size would.
bool scalesFromUnit(Primitive kind) {
  // A capsule's caps stay round and a torus's tube keeps its radius as the size changes.
  return kind != Primitive::Capsule && kind != Primitive::Torus;
}

float boundingRadius(const PrimitiveShape& s) {
  const glm::vec3 size = glm::max(s.size, glm::vec3(0.f));
  switch (s.kind) {
    case Primitive::Plane:
      return 0.5f * glm::length(glm::vec2(size.x, size.z));
    case Primitive::Torus:
      return 0.5f * size.x + std::max(s.tubeRadius, 0.f);
    case Primitive::Capsule:
      return 0.5f *
             glm::length(glm::vec3(size.x, std::max(size.y, (size.x + size.z) * 0.5f), size.z));
    default:
      return 0.5f * glm::length(size);
  }
}

MeshKey meshKey(const PrimitiveShape& s) {
  auto tenthMm = [](float v) {
    if (std::isnan(v)) v = 0.f;
    // Sizes that round to the same 0.0001 share a mesh: 1.00004 becomes 10000 and 1.00006 becomes
    // 10001. The clamp keeps the result at 2,000,000,000 at most, which fits 32 bits.
    return static_cast<std::int32_t>(std::lround(std::clamp(v, -2e5f, 2e5f) * 1e4f));
  };
  MeshKey k;
  k.kind = s.kind;
  for (int i = 0; i < 3; ++i) k.size[i] = tenthMm(s.size[i]);
  // Other kinds ignore the tube radius, so a value left in it must not split them into separate
  // cache entries.
  k.tube = s.kind == Primitive::Torus ? tenthMm(s.tubeRadius) : 0;
  k.segments = std::clamp(s.segments, 3, 128);
  return k;
}

std::size_t MeshKeyHash::operator()(const MeshKey& k) const noexcept {
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a over the fields
  for (std::int32_t v :
       {static_cast<std::int32_t>(k.kind), k.size[0], k.size[1], k.size[2], k.tube, k.segments}) {
    // Going through the unsigned type stops a negative field from spreading its sign over the
    // upper 32 bits.
    h ^= static_cast<std::uint32_t>(v);
    h *= 1099511628211ull;
  }
  return static_cast<std::size_t>(h);
}

}  // namespace render
