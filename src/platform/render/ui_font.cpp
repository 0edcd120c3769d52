#include "platform/render/ui_font.h"

#include <imgui.h>

#include <array>
#include <filesystem>
#include <mutex>
#include <vector>

#include "platform/engine/log.h"

namespace render {
namespace {

constexpr std::array<float, 4> kSizes{20.f, 40.f, 80.f, 128.f};
constexpr std::size_t kDefaultFace = 1;

struct Loaded {
  const ImFontAtlas* atlas = nullptr;
  std::array<ImFont*, kSizes.size()> faces{};
};
std::mutex gMutex;
std::vector<Loaded> gLoaded;  // the window's atlas, and any headless one

// The faces of the current context's atlas, if DejaVu went into it.
const Loaded* current() {
  if (!ImGui::GetCurrentContext()) return nullptr;
  const ImFontAtlas* atlas = ImGui::GetIO().Fonts;
  for (const Loaded& l : gLoaded)
    if (l.atlas == atlas && atlas->Fonts.contains(l.faces[0])) return &l;
  return nullptr;
}

// Whatever font the context has, when DejaVu was never loaded into it.
ImFont* anyFont() {
  if (!ImGui::GetCurrentContext()) return nullptr;
  const ImFontAtlas* atlas = ImGui::GetIO().Fonts;
  return atlas->Fonts.empty() ? nullptr : atlas->Fonts[0];
}

}  // namespace

bool addUiFonts(ImFontAtlas& atlas) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(kUiFontFile, ec)) {
    engine::log(std::string("UI font missing: ") + kUiFontFile +
                " (package fonts-dejavu-core); using the built-in font");
    atlas.AddFontDefault();
    return false;
  }
  Loaded loaded;
  loaded.atlas = &atlas;
  for (std::size_t i = 0; i < kSizes.size(); ++i) {
    ImFontConfig config;
    config.OversampleH = kSizes[i] > 60.f ? 1 : 2;
    config.OversampleV = 1;
    loaded.faces[i] = atlas.AddFontFromFileTTF(kUiFontFile, kSizes[i], &config);
    if (!loaded.faces[i]) {
      engine::log(std::string("UI font unreadable: ") + kUiFontFile + "; using the built-in font");
      atlas.Clear();
      atlas.AddFontDefault();
      return false;
    }
  }
  // ImGui's own widgets (test panels) use the smallest face.
  if (ImGui::GetCurrentContext() && &atlas == ImGui::GetIO().Fonts)
    ImGui::GetIO().FontDefault = loaded.faces[0];
  std::lock_guard lock(gMutex);
  std::erase_if(gLoaded, [&](const Loaded& l) { return l.atlas == &atlas; });
  gLoaded.push_back(loaded);
  return true;
}

void forgetUiFonts(const ImFontAtlas& atlas) {
  std::lock_guard lock(gMutex);
  std::erase_if(gLoaded, [&](const Loaded& l) { return l.atlas == &atlas; });
}

ImFont* uiFont() {
  std::lock_guard lock(gMutex);
  if (const Loaded* l = current()) return l->faces[kDefaultFace];
  return anyFont();
}

ImFont* uiFont(float pixelSize) {
  std::lock_guard lock(gMutex);
  const Loaded* l = current();
  if (!l) return anyFont();
  // The smallest face at least as big, so that text is scaled down (sharp) rather than up.
  for (std::size_t i = 0; i < kSizes.size(); ++i)
    if (kSizes[i] >= pixelSize * 0.9f) return l->faces[i];
  return l->faces.back();
}

}  // namespace render
