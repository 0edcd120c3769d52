#pragma once
// Makes its object's materials transparent and fades them out, then sends "FadeCompleted" to
// every behaviour of the object.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/routine.h"

namespace render {
class Material;
struct Shader;
}  // namespace render

namespace game {

class Fade : public engine::Behaviour {
 public:
  // Empty: the object's renderers' own materials, taken at start. Set from code, they must live
  // as long as the fade runs.
  std::vector<render::Material*> materials;
  float waitTime = 0.f;  // seconds of game time before the fade
  float fadeTime = 4.f;  // seconds of game time
  bool replaceShaders = true;

  // Shared by every Fade for the life of the process; a found-missing entry maps to null.
  static inline std::map<const render::Shader*, const render::Shader*> replacementShaders;
  static inline std::vector<std::string> standardShaderNames{"Standard",
                                                             "Standard (Specular setup)"};
  static inline std::vector<std::string> colorPropertyNameCandidates{"_Color", "_TintColor"};
  // Finds a shader by name: the engine's, plus the game's transparent variants (fade_shaders.h).
  static inline std::function<const render::Shader*(std::string_view)> shaderLookup;

  // The shader to fade with instead of `shader`, or null; cached in replacementShaders.
  static const render::Shader* GetReplacementFor(const render::Shader* shader);

  void onStart() override;
  static void describe();

 private:
  static bool IsStandardShader(const render::Shader* shader);
  engine::Routine FadeOut();
};

}  // namespace game
