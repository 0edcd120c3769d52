#pragma once
// Textures painted at start-up by name, tiling seamlessly: "asphalt" (dark, white lane marks
// along V), "arrows" (chevrons pointing along +U), "stripes" (yellow and black), "checker",
// "kerb" (red and white blocks along V), "grass".
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace render {

struct TextureImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // row 0 is V = 0
};

bool isTextureName(std::string_view name);
std::string textureNames();  // for error lines
// The painted texture; empty (0 x 0) for an unknown name.
TextureImage makeTexture(std::string_view name);

}  // namespace render
