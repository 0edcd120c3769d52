#pragma once
// The shaders a fade can switch to, by name: the engine's own, and the transparent variants the
// fade's naming rule forms for them ("Transparent/" + name).
#include <string_view>

namespace render {
struct Shader;
}

namespace game {

const render::Shader* FindFadeShader(std::string_view name);  // null when there is none

}  // namespace game
