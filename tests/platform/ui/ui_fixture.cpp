/*
 * Builds UI elements for tests and records what happens to them. Each maker builds on a simpler
 * one: a button or trigger is a panel, a panel is a rect, and a rect is a child object with a
 * UiRect. The listeners attached here write into the fixture's clicks and events. Shared state
 * outside the engine is reset both before and after a test.
 */
#include "platform/ui/ui_fixture.h"

#include "platform/ads_sdk/simulation.h"
#include "platform/consent/terms_dialog.h"
#include "platform/engine/screen.h"
#include "platform/input/input.h"
#include "platform/native_dialog/toast.h"
#include "platform/ui/pointers.h"
#include "platform/ui/widgets.h"

namespace ui_test {
namespace {

void resetStandIns() {
  ui::resetPointers();
  ads_sdk::Simulation::reset();
  consent::resetTermsDialog();
  native_dialog::resetToasts();
  input::reset();
  engine::Screen::setSize(1920, 1080);
}

}  // namespace

UiFixture::UiFixture() {
  ui::registerTypes();
  resetStandIns();
}

UiFixture::~UiFixture() {
  // The engine goes first, so whatever its objects do to the shared state while being destroyed is
  // cleared by the reset after it.
  engine.reset();
  resetStandIns();
}

engine::SceneObject& UiFixture::makeCanvas(const std::string& name, int sortOrder) {
  engine::SceneObject& o = engine->createObject(name);
  o.addComponent<ui::Canvas>().sortOrder = sortOrder;
  return o;
}

engine::SceneObject& UiFixture::makeRect(engine::SceneObject& parent, const std::string& name,
                                         glm::vec2 centre, glm::vec2 size) {
  engine::SceneObject& o = engine->createObject(name, &parent);
  auto& r = o.addComponent<ui::UiRect>();
  // Both anchors at zero pin the rect to its parent's bottom-left corner without stretching, so
  // position counts from there.
  r.anchorMin = r.anchorMax = glm::vec2(0.f);
  r.position = centre;
  r.size = size;
  return o;
}

engine::SceneObject& UiFixture::makePanel(engine::SceneObject& parent, const std::string& name,
                                          glm::vec2 centre, glm::vec2 size, bool raycastTarget) {
  engine::SceneObject& o = makeRect(parent, name, centre, size);
  o.addComponent<ui::Image>().raycastTarget = raycastTarget;
  return o;
}

engine::SceneObject& UiFixture::makeButton(engine::SceneObject& parent, const std::string& name,
                                           glm::vec2 centre, glm::vec2 size) {
  engine::SceneObject& o = makePanel(parent, name, centre, size);
  // The name is captured by copy because the listener outlives this call.
  o.addComponent<ui::Button>().onClick.addListener([this, name] { ++clicks[name]; });
  return o;
}

engine::SceneObject& UiFixture::makeTrigger(engine::SceneObject& parent, const std::string& name,
                                            glm::vec2 centre, glm::vec2 size) {
  engine::SceneObject& o = makePanel(parent, name, centre, size);
  auto& t = o.addComponent<ui::EventTrigger>();
  // Makes one listener for each kind of event; pointer 2 dragging Wheel yields "Wheel drag 2".
  auto note = [this, name](const char* what) {
    return [this, name, what](const ui::PointerEvent& e) {
      events.push_back(name + " " + what + " " + std::to_string(e.pointerId));
    };
  };
  t.addPressListener(note("down"));
  t.addDragListener(note("drag"));
  t.addReleaseListener(note("up"));
  return o;
}

}  // namespace ui_test
