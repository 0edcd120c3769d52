#pragma once
// Draws a primitive mesh on its object with its own material. The fields describe the shape and
// the starting material; once material() has been asked for, change the material instead.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <string>

#include "platform/engine/component.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace render {

class MeshRenderer : public engine::Behaviour {
 public:
  std::string primitive = "box";  // see mesh.h for what `size` means to each
  glm::vec3 size{1.f};
  float tubeRadius = 0.1f;
  int segments = 24;
  std::string shader = "standard";
  glm::vec4 color{1.f};
  bool transparent = false;  // alpha blending in the transparent queue
  std::string texture;       // a painted texture by name, or ""
  glm::vec2 textureOffset{0.f};
  glm::vec2 textureTiling{1.f};
  bool castShadows = true;
  bool receiveShadows = true;

  Material& material();  // this renderer's own; made from the fields on first use
  const Material* materialIfMade() const { return material_ ? &*material_ : nullptr; }
  std::optional<PrimitiveShape> shape() const;  // none for an unknown primitive name

  void onCreated() override;  // reports unknown names once, with the object's path
  static void describe();

 private:
  bool checkNames();
  std::optional<Material> material_;
  bool reported_ = false;
};

}  // namespace render
