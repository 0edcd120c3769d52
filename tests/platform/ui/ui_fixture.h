#pragma once
// A headless engine with a 1920x1080 screen and UI built in code: a canvas at the reference
// resolution, so reference pixels are screen pixels; elements placed by their centre from the
// bottom-left. Buttons count their clicks, triggers record their events.
#include <glm/vec2.hpp>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/object.h"
#include "support/engine_fixture.h"

namespace ui_test {

class UiFixture : public testing_support::EngineFixture {
 public:  // for case tables
  UiFixture();
  ~UiFixture() override;

  engine::SceneObject& makeCanvas(const std::string& name = "Canvas", int sortOrder = 0);
  engine::SceneObject& makeRect(engine::SceneObject& parent, const std::string& name,
                                glm::vec2 centre, glm::vec2 size);
  engine::SceneObject& makePanel(engine::SceneObject& parent, const std::string& name,
                                 glm::vec2 centre, glm::vec2 size, bool raycastTarget = true);
  // Image + Button; clicks[name] counts its clicks.
  engine::SceneObject& makeButton(engine::SceneObject& parent, const std::string& name,
                                  glm::vec2 centre, glm::vec2 size);
  // Image + EventTrigger; events gets "name down", "name drag", "name up" (with the pointer id).
  engine::SceneObject& makeTrigger(engine::SceneObject& parent, const std::string& name,
                                   glm::vec2 centre, glm::vec2 size);

  std::map<std::string, int> clicks;
  std::vector<std::string> events;
};

}  // namespace ui_test
