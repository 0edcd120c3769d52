/*
 * Keeps a fixed table of shaders, and materials that point into it. A material takes its queue
 * from its shader, and the queue in turn decides whether it counts as transparent. Callers write
 * named floats, colours and keywords; srcBlend(), dstBlend() and zWrite() then turn the stored
 * floats into draw state, with defaults for those not set.
 */
#include "platform/render/material.h"

#include <array>
#include <cmath>

namespace render {
namespace {

const std::array<Shader, 3>& shaders() {
  // Materials keep pointers to these entries, so the table is built once, on first use, and never
  // moves or changes.
  static const std::array<Shader, 3> all{{
      {"standard", true, kGeometryQueue},
      {"unlit", false, kGeometryQueue},
      {"transparent", true, kTransparentQueue},
  }};
  return all;
}

// 0 to 10 are the enumerators; a stored 12 or -1 gives the fallback instead of a value that no
// enumerator has.
BlendFactor factorOf(int n, BlendFactor fallback) {
  return n >= 0 && n <= 10 ? static_cast<BlendFactor>(n) : fallback;
}

}  // namespace

const Shader* findShader(std::string_view name) {
  for (const Shader& s : shaders())
    if (s.name == name) return &s;
  return nullptr;
}

std::string shaderNames() {
  std::string out;
  for (const Shader& s : shaders()) out += (out.empty() ? "" : ", ") + s.name;
  return out;
}

Material::Material() : Material(*findShader("standard")) {}

Material::Material(const Shader& shader) : shader_(&shader), queue_(shader.defaultQueue) {
  colors_["_Color"] = glm::vec4(1.f);
  if (shader.defaultQueue >= kTransparentQueue) setAlphaBlend(true);
}

// Drops a queue set by hand. Blend factors, _ZWrite and keywords left by setAlphaBlend() stay as
// they are.
void Material::setShader(const Shader& shader) {
  shader_ = &shader;
  queue_ = shader.defaultQueue;
}

bool Material::hasProperty(std::string_view name) const {
  return floats_.find(name) != floats_.end() || colors_.find(name) != colors_.end();
}

void Material::setFloat(std::string_view name, float v) {
  if (auto it = floats_.find(name); it != floats_.end())
    it->second = v;
  else
    floats_.emplace(std::string(name), v);
}

float Material::getFloat(std::string_view name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.f : it->second;
}

int Material::getInt(std::string_view name) const {
  // Rounds halves away from zero: 2.5 gives 3.
  return static_cast<int>(std::lround(getFloat(name)));
}

void Material::setColor(std::string_view name, glm::vec4 c) {
  if (auto it = colors_.find(name); it != colors_.end())
    it->second = c;
  else
    colors_.emplace(std::string(name), c);
}

glm::vec4 Material::getColor(std::string_view name) const {
  auto it = colors_.find(name);
  return it == colors_.end() ? glm::vec4(1.f) : it->second;
}

void Material::disableKeyword(std::string_view k) {
  if (auto it = keywords_.find(k); it != keywords_.end()) keywords_.erase(it);
}

void Material::setAlphaBlend(bool on) {
  if (on) {
    queue_ = kTransparentQueue;
    setInt("_SrcBlend", static_cast<int>(BlendFactor::SrcAlpha));
    setInt("_DstBlend", static_cast<int>(BlendFactor::OneMinusSrcAlpha));
    setInt("_ZWrite", 0);
    enableKeyword("_ALPHABLEND_ON");
  } else {
    // The "transparent" shader's own default is 3000, which would leave the material in the
    // blended queue, so it gets 2000 instead.
    queue_ = shader_->defaultQueue < kTransparentQueue ? shader_->defaultQueue : kGeometryQueue;
    setInt("_SrcBlend", static_cast<int>(BlendFactor::One));
    setInt("_DstBlend", static_cast<int>(BlendFactor::Zero));
    setInt("_ZWrite", 1);
    disableKeyword("_ALPHABLEND_ON");
  }
}

BlendFactor Material::srcBlend() const {
  // getFloat() gives 0 for a missing name, which would read as Zero, so presence is checked first.
  return hasProperty("_SrcBlend") ? factorOf(getInt("_SrcBlend"), BlendFactor::SrcAlpha)
                                  : BlendFactor::SrcAlpha;
}

BlendFactor Material::dstBlend() const {
  return hasProperty("_DstBlend") ? factorOf(getInt("_DstBlend"), BlendFactor::OneMinusSrcAlpha)
                                  : BlendFactor::OneMinusSrcAlpha;
}

bool Material::zWrite() const {
  // Without the property the queue decides, so a plain material moved to queue 3000 by
  // setRenderQueue() stops writing depth.
  return hasProperty("_ZWrite") ? getInt("_ZWrite") != 0 : !transparent();
}

}  // namespace render
