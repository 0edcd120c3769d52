/*
 * Turns a renderer's plain fields into a shape and a material. Names are checked at creation and
 * again when material() is first called, but one flag limits the log to a single line per
 * renderer. The material is a copy of the fields taken once, whereas shape() reads them on each
 * call, so a later change of size still counts and a later change of colour does not.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/type_registry.h"
#include "platform/render/textures.h"

namespace render {

bool MeshRenderer::checkNames() {
  // Only the first problem found is named, with the primitive checked before shader and texture.
  std::string problem;
  if (!primitiveFromName(primitive))
    problem = "unknown primitive \"" + primitive + "\" (" + primitiveNames() + "); drawing nothing";
  else if (!findShader(shader))
    problem = "unknown shader \"" + shader + "\" (" + shaderNames() + "); using standard";
  else if (!texture.empty() && !isTextureName(texture))
    problem = "unknown texture \"" + texture + "\" (" + textureNames() + "); drawing untextured";
  if (!problem.empty() && !reported_) {
    reported_ = true;
    engine::log("MeshRenderer on " + object().path() + ": " + problem);
  }
  return problem.empty();
}

void MeshRenderer::onCreated() {
  checkNames();
}

Material& MeshRenderer::material() {
  if (!material_) {
    checkNames();
    const Shader* s = findShader(shader);
    // An unknown shader name still yields a usable material.
    material_.emplace(s ? *s : *findShader("standard"));
    material_->setColor(color);
    // Comes after construction because it replaces the shader's queue. A false value does not undo
    // the blending that the "transparent" shader sets up itself.
    if (transparent) material_->setAlphaBlend(true);
    if (isTextureName(texture)) material_->setMainTexture(texture);
    material_->setMainTextureOffset(textureOffset);
    material_->setMainTextureScale(textureTiling);
  }
  return *material_;
}

std::optional<PrimitiveShape> MeshRenderer::shape() const {
  auto kind = primitiveFromName(primitive);
  if (!kind) return std::nullopt;
  return PrimitiveShape{*kind, size, tubeRadius, segments};
}

void MeshRenderer::describe() {
  engine::describeType<MeshRenderer>("MeshRenderer")
      .field("primitive", &MeshRenderer::primitive)
      .field("size", &MeshRenderer::size)
      .field("tubeRadius", &MeshRenderer::tubeRadius)
      .field("segments", &MeshRenderer::segments)
      .field("shader", &MeshRenderer::shader)
      .field("color", &MeshRenderer::color)
      .field("transparent", &MeshRenderer::transparent)
      .field("texture", &MeshRenderer::texture)
      .field("textureOffset", &MeshRenderer::textureOffset)
      .field("textureTiling", &MeshRenderer::textureTiling)
      .field("castShadows", &MeshRenderer::castShadows)
      .field("receiveShadows", &MeshRenderer::receiveShadows);
}

}  // namespace render
