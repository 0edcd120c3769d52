/*
 * Ties the flare's colour, brightness and size to the field names the engine's type registry uses.
 */
#include "platform/render/lens_flare.h"

#include "platform/engine/type_registry.h"

namespace render {

void LensFlare::describe() {
  engine::describeType<LensFlare>("LensFlare")
      .field("color", &LensFlare::color)
      .field("brightness", &LensFlare::brightness)
      .field("size", &LensFlare::size);
}

}  // namespace render
