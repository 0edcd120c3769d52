#pragma once
// A data problem the UI meets every frame (an unknown picture, an unknown key name) is logged the
// first time only, so the log stays readable.
#include <string>

namespace ui::detail {

void logOnce(const std::string& line);

}  // namespace ui::detail
