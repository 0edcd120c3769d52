/*
 * Runs the whole fade as one routine begun in onStart: collect the materials, wait, swap shaders,
 * set up blending, find the colour properties, lower the alpha each frame and send the closing
 * message. GetReplacementFor picks the shaders and keeps its answers in a map that all fades
 * share. Standard shaders are not swapped but switched to alpha blending through their own
 * properties.
 */
#include "fx/fade.h"

#include <algorithm>
#include <optional>

#include "fx/fade_shaders.h"
#include "platform/engine/object.h"
#include "platform/engine/time.h"
#include "platform/engine/type_registry.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"

namespace game {
namespace {

constexpr std::string_view kLegacyPrefix = "Legacy Shaders/";
constexpr std::string_view kMobilePrefix = "Mobile/";
constexpr std::string_view kTransparentPrefix = "Transparent/";

// A lookup that is set replaces FindFadeShader altogether; its null is not followed by a second
// search.
const render::Shader* LookUp(std::string_view name) {
  return Fade::shaderLookup ? Fade::shaderLookup(name) : FindFadeShader(name);
}

// Blending as the standard shader's own "fade" rendering mode sets it.
void SwitchToAlphaBlend(render::Material& m) {
  m.setFloat("_Mode", 2.f);
  m.setInt("_SrcBlend", static_cast<int>(render::BlendFactor::SrcAlpha));
  m.setInt("_DstBlend", static_cast<int>(render::BlendFactor::OneMinusSrcAlpha));
  m.setInt("_ZWrite", 0);
  m.disableKeyword("_ALPHATEST_ON");
  m.enableKeyword("_ALPHABLEND_ON");
  m.disableKeyword("_ALPHAPREMULTIPLY_ON");
  m.setRenderQueue(render::kTransparentQueue);
}

}  // namespace

bool Fade::IsStandardShader(const render::Shader* shader) {
  return shader && std::find(standardShaderNames.begin(), standardShaderNames.end(),
                             shader->name) != standardShaderNames.end();
}

// Standard and already transparent shaders map to themselves. A failed lookup is stored as null
// too, so each shader is searched for only once.
const render::Shader* Fade::GetReplacementFor(const render::Shader* shader) {
  if (!shader) return nullptr;
  if (auto it = replacementShaders.find(shader); it != replacementShaders.end()) return it->second;
  const render::Shader* replacement = shader;
  if (!IsStandardShader(shader)) {
    std::string_view rest = shader->name;
    const bool legacy = rest.starts_with(kLegacyPrefix);
    if (legacy) rest.remove_prefix(kLegacyPrefix.size());
    if (rest.starts_with(kMobilePrefix)) rest.remove_prefix(kMobilePrefix.size());
    if (!rest.starts_with(kTransparentPrefix)) {
      // "Legacy Shaders/Mobile/X" is cut down to "X" and becomes "Legacy Shaders/Transparent/X",
      // while "Mobile/X" becomes "Transparent/X".
      std::string name = std::string(kTransparentPrefix) + std::string(rest);
      if (legacy) name = std::string(kLegacyPrefix) + name;
      replacement = LookUp(name);
    }
  }
  replacementShaders.emplace(shader, replacement);
  return replacement;
}

void Fade::onStart() {
  startRoutine(FadeOut());
}

engine::Routine Fade::FadeOut() {
  if (materials.empty())
    for (render::MeshRenderer* r : object().getComponents<render::MeshRenderer>())
      materials.push_back(&r->material());
  if (waitTime > 0.f) co_await engine::waitSeconds(waitTime);
  // A material without a replacement keeps its shader and still goes through the steps below.
  if (replaceShaders)
    for (render::Material* m : materials)
      if (const render::Shader* s = GetReplacementFor(&m->shader())) m->setShader(*s);
  for (render::Material* m : materials)
    if (IsStandardShader(&m->shader())) SwitchToAlphaBlend(*m);

  // Runs parallel to materials, one entry for each; the first candidate the material has wins, and
  // an empty entry leaves that material out of the fade.
  std::vector<std::optional<std::string>> colorName;
  colorName.reserve(materials.size());
  for (render::Material* m : materials) {
    auto& found = colorName.emplace_back();
    for (const std::string& candidate : colorPropertyNameCandidates)
      if (m->hasProperty(candidate)) {
        found = candidate;
        break;
      }
  }

  float t = 0.f;
  // A fadeTime of 0 or less skips the loop, so nothing is divided by zero and the message goes out
  // at once.
  while (t < fadeTime) {
    // With fadeTime 4, one second in gives 1 - 1/4 = 0.75.
    const float alpha = 1.f - t / fadeTime;
    for (std::size_t i = 0; i < materials.size(); ++i)
      if (colorName[i]) {
        // Read again each frame, so only the alpha is overwritten and a colour change made
        // elsewhere during the fade is kept.
        glm::vec4 c = materials[i]->getColor(*colorName[i]);
        c.a = alpha;
        materials[i]->setColor(*colorName[i], c);
      }
    co_await engine::nextFrame();
    t += engine::Time::delta();
  }
  object().sendMessage("FadeCompleted");
}

void Fade::describe() {
  engine::describeType<Fade>("Fade")
      .field("waitTime", &Fade::waitTime)
      .field("fadeTime", &Fade::fadeTime)
      .field("replaceShaders", &Fade::replaceShaders);
}

}  // namespace game
