#pragma once
// Text in the world at its object: turned to face the camera, or lying in the object's XY plane
// (reading along +X, seen from -Z). Lines split at '\n'.
#include <glm/vec4.hpp>
#include <string>

#include "platform/engine/component.h"

namespace render {

class Text3D : public engine::Behaviour {
 public:
  std::string text;
  float size = 1.f;  // line height in metres
  glm::vec4 color{1.f};
  bool faceCamera = true;
  int alignment = 1;  // 0 left, 1 centre, 2 right of the object

  static void describe();
};

}  // namespace render
