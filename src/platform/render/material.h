#pragma once
// How a mesh is coloured: a shader by name, named float and colour properties, keywords, a render
// queue and a main texture. Every shader has "_Color" (the main colour, RGBA).
//
// Queues below kTransparentQueue draw first, front to back, writing depth. The rest draw after,
// back to front, blended by "_SrcBlend" / "_DstBlend" (factor numbers below; default source alpha,
// one minus source alpha) and writing depth only when "_ZWrite" is 1.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace render {

inline constexpr int kGeometryQueue = 2000;
inline constexpr int kTransparentQueue = 3000;

// Blend factor numbers of "_SrcBlend" / "_DstBlend".
enum class BlendFactor {
  Zero = 0,
  One = 1,
  DstColor = 2,
  SrcColor = 3,
  OneMinusDstColor = 4,
  SrcAlpha = 5,
  OneMinusSrcColor = 6,
  DstAlpha = 7,
  OneMinusDstAlpha = 8,
  SrcAlphaSaturate = 9,
  OneMinusSrcAlpha = 10,
};

struct Shader {
  std::string name;
  bool lit;          // sun, ambient and shadows; unlit shaders show their colour as it is
  int defaultQueue;  // the queue a material takes when it gets this shader
};

const Shader* findShader(std::string_view name);  // "standard", "unlit", "transparent"; or null
std::string shaderNames();                        // for error lines

class Material {
 public:
  Material();  // "standard", white
  explicit Material(const Shader& shader);

  const Shader& shader() const { return *shader_; }
  void setShader(const Shader& shader);  // keeps the properties; takes the shader's queue

  glm::vec4 color() const { return getColor("_Color"); }
  void setColor(glm::vec4 c) { setColor("_Color", c); }

  bool hasProperty(std::string_view name) const;
  void setFloat(std::string_view name, float v);
  float getFloat(std::string_view name) const;  // 0 when absent
  void setInt(std::string_view name, int v) { setFloat(name, static_cast<float>(v)); }
  int getInt(std::string_view name) const;  // the float, rounded
  void setColor(std::string_view name, glm::vec4 c);
  glm::vec4 getColor(std::string_view name) const;  // opaque white when absent

  void enableKeyword(std::string_view k) { keywords_.emplace(k); }
  void disableKeyword(std::string_view k);
  bool isKeywordEnabled(std::string_view k) const { return keywords_.count(k) > 0; }

  int renderQueue() const { return queue_; }
  void setRenderQueue(int q) { queue_ = q; }
  bool transparent() const { return queue_ >= kTransparentQueue; }
  // Switches to the transparent queue with source-alpha blending and no depth writes, or back.
  void setAlphaBlend(bool on);

  const std::string& mainTexture() const { return texture_; }  // "" for none
  void setMainTexture(std::string name) { texture_ = std::move(name); }
  glm::vec2 mainTextureOffset() const { return offset_; }
  void setMainTextureOffset(glm::vec2 o) { offset_ = o; }
  glm::vec2 mainTextureScale() const { return tiling_; }  // tiling
  void setMainTextureScale(glm::vec2 s) { tiling_ = s; }

  BlendFactor srcBlend() const;
  BlendFactor dstBlend() const;
  bool zWrite() const;

 private:
  const Shader* shader_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, glm::vec4, std::less<>> colors_;
  std::set<std::string, std::less<>> keywords_;
  int queue_;
  std::string texture_;
  glm::vec2 offset_{0.f};
  glm::vec2 tiling_{1.f};
};

}  // namespace render
