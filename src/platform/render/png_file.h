#pragma once
// Writes pixels as a new PNG file. The file must not exist yet (never replaced) and the last
// path component must not be a symbolic link (never followed).
#include <cstdint>
#include <string>
#include <vector>

namespace render {

// `rgba` holds width x height pixels, top row first. False with a reason; no file is left behind
// on failure.
bool writeNewPng(const std::string& path, int width, int height,
                 const std::vector<std::uint8_t>& rgba, std::string* error);

// Turns rows upside down in place (GL reads the bottom row first).
void flipRows(std::vector<std::uint8_t>& rgba, int width, int height);

}  // namespace render
