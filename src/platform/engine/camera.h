#pragma once
// A camera on a scene object: the renderer draws the scene from the main one.
#include "platform/engine/component.h"

namespace engine {

class Camera : public Behaviour {
 public:
  float fieldOfView = 60.f;  // degrees, vertical
  float nearClip = 0.3f;
  float farClip = 2000.f;
  bool isMain = true;

  static Camera* main();  // the first shown main camera of the scene, or null
  static void describe();
};

}  // namespace engine
