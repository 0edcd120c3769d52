#pragma once
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/object.h"

namespace render {
class MeshRenderer;
}

namespace game {

// Scrolls the texture of a quad (an arrow strip) along its width, on game time.
class Arrow : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> quad;           // the object whose renderer scrolls
  engine::Ref<render::MeshRenderer> quadRenderer;  // found at start
  float scrollSpeed = -0.5f;                       // texture widths per second of game time

  void onStart() override;
  void onFrame() override;
  static void describe();
};

}  // namespace game
