/*
 * Registers Text3D and its fields by name; describe must run before the type is looked up in the
 * registry.
 */
#include "platform/render/text3d.h"

#include "platform/engine/type_registry.h"

namespace render {

void Text3D::describe() {
  engine::describeType<Text3D>("Text3D")
      .field("text", &Text3D::text)
      .field("size", &Text3D::size)
      .field("color", &Text3D::color)
      .field("faceCamera", &Text3D::faceCamera)
      .field("alignment", &Text3D::alignment);
}

}  // namespace render
