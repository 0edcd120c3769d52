/*
 * Shows one panel of a registered list and hides the rest, chosen by index.
 */
#include "fx/test_panel_tabs.h"

#include "platform/engine/log.h"
#include "platform/engine/type_registry.h"

namespace game {

void TestPanelTabs::Show(int index) {
  if (index < 0 || index >= int(panels.size())) {
    engine::log("TestPanelTabs: no panel " + std::to_string(index) + " of " +
                std::to_string(panels.size()));
    return;
  }
  // A reference that resolves to null keeps its index but is skipped; choosing it hides the others
  // and shows nothing.
  for (int i = 0; i < int(panels.size()); ++i)
    if (engine::SceneObject* p = panels[std::size_t(i)].get()) p->setShown(i == index);
}

void TestPanelTabs::describe() {
  engine::describeType<TestPanelTabs>("TestPanelTabs")
      .field("panels", &TestPanelTabs::panels)
      .op("Show", &TestPanelTabs::Show);
}

}  // namespace game
