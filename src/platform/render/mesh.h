#pragma once
// Triangle meshes built from named primitives, sized in metres and centred on the origin. Faces
// wind so that cross(b - a, c - a) points out of the shape.
#include <compare>
#include <cstddef>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace render {

struct Vertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
};

struct MeshData {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle
};

enum class Primitive { Box, Wedge, Cylinder, Sphere, Capsule, Plane, Torus };

// What each primitive makes of `size`:
//   box       x, y, z extents
//   wedge     a ramp: bottom x by z, rising along +Z to height y at the back (+Z) face
//   cylinder  along Y: diameters x and z, height y
//   sphere    diameters x, y, z
//   capsule   along Y: diameters x and z, total height y (never less than the diameter)
//   plane     x by z on the ground, facing +Y
//   torus     a ring in the XY plane round the Z axis (a gate): ring diameter x, tube radius apart
struct PrimitiveShape {
  Primitive kind = Primitive::Box;
  glm::vec3 size{1.f};
  float tubeRadius = 0.1f;  // torus only
  int segments = 24;        // round shapes; kept within 3..128
};

std::optional<Primitive> primitiveFromName(std::string_view name);  // "box", "wedge", ...
const char* primitiveName(Primitive p);
std::string primitiveNames();  // "box, wedge, ..." for error lines

MeshData buildMesh(const PrimitiveShape& shape);
// The segments a round shape needs when its outline is `pixels` in radius on screen: as few as
// keep each edge within about a pixel of the true curve, in steps so that sizes near each other
// share a mesh, and never more than `segments`. Other shapes keep theirs.
int segmentsOnScreen(const PrimitiveShape& shape, float pixels);
float boundingRadius(const PrimitiveShape& shape);
// Whether the unit mesh of `kind`, scaled by a size, is the very mesh that size builds: the same
// positions and texture coordinates, and the same normals through the inverse transpose. Such
// shapes can draw every size from one mesh, in one batch.
bool scalesFromUnit(Primitive kind);  // of a sphere round the origin holding it

// Equal for shapes that build the same mesh: sizes to a tenth of a millimetre. A plain value, so
// that a frame's batching and mesh lookups compare and hash it without formatting text.
struct MeshKey {
  Primitive kind = Primitive::Box;
  std::int32_t size[3] = {0, 0, 0};
  std::int32_t tube = 0;  // torus only
  std::int32_t segments = 0;
  friend auto operator<=>(const MeshKey&, const MeshKey&) = default;
};
struct MeshKeyHash {
  std::size_t operator()(const MeshKey& k) const noexcept;
};
MeshKey meshKey(const PrimitiveShape& shape);

}  // namespace render
