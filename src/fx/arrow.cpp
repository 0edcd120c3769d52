#include "fx/arrow.h"

#include "platform/engine/time.h"
#include "platform/engine/type_registry.h"
#include "platform/render/mesh_renderer.h"

namespace game {

void Arrow::onStart() {
  quadRenderer = quad ? quad->getComponent<render::MeshRenderer>() : nullptr;
}

void Arrow::onFrame() {
  if (render::MeshRenderer* r = quadRenderer.get()) {
    // Not wrapped: the texture's repeat turns the growing offset into an endless scroll.
    const float offset = static_cast<float>(engine::Time::time() * double(scrollSpeed));
    r->material().setMainTextureOffset({offset, 0.f});
  }
}

void Arrow::describe() {
  engine::describeType<Arrow>("Arrow")
      .field("quad", &Arrow::quad)
      .field("scrollSpeed", &Arrow::scrollSpeed);
}

}  // namespace game
