#include "fx/fade_shaders.h"

#include "platform/render/material.h"

namespace game {

const render::Shader* FindFadeShader(std::string_view name) {
  if (const render::Shader* s = render::findShader(name)) return s;
  // The engine's lit shader has one blended twin; its unlit shader has none.
  if (name == "Transparent/standard") return render::findShader("transparent");
  return nullptr;
}

}  // namespace game
