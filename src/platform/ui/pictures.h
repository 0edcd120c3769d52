#pragma once
// The named pictures an Image can show, drawn from primitives in its rectangle (list
// coordinates, origin top-left): "circle", "wheel", "arrow_left", "arrow_right", "pedal", "lock",
// "needle", "fuel", "flame", "heart", "gear", "star",
// "star_empty", "kind_stunt", "kind_trial", "kind_parking", "kind_passenger". Internal to the UI pass.
#include <imgui.h>

#include <string_view>

namespace ui::detail {

bool knownPicture(std::string_view name);
// False, drawing nothing, for a name it does not know.
bool drawPicture(ImDrawList& list, std::string_view name, ImVec2 min, ImVec2 max, ImU32 color);

}  // namespace ui::detail
