#pragma once
// What a player would see wrong with the shown UI on one screen: pieces running off the screen
// and pieces lying over each other. A piece is the outermost shown element that is a control
// (button, event trigger, slider), a non-empty text or a picture smaller than its parent; what
// lies inside a piece (a label on its button) belongs to it.
#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace testing_support {

std::vector<std::string> UiShapeFaults(const engine::Engine& engine, glm::vec2 screen);

}  // namespace testing_support
