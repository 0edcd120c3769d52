#include "platform/ui/key_binding.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/engine/screen.h"
#include "platform/input/input.h"
#include "platform/ui/hit_test.h"
#include "platform/ui/key_names.h"
#include "platform/ui/log_once.h"
#include "platform/ui/pointers.h"
#include "platform/ui/ui_list.h"
#include "platform/ui/widgets.h"

namespace ui {
namespace {

std::vector<KeyBinding*>& liveBindings() {
  static std::vector<KeyBinding*> list;
  return list;
}

void checkName(const KeyBinding& b, const std::string& name, const char* field) {
  if (name.empty() || knownKeyName(name)) return;
  detail::logOnce("ui: KeyBinding on " + b.object().path() + ": unknown " + field + " \"" + name +
                  "\" (known: " + knownKeyNames() + ")");
}

}  // namespace

KeyBinding::~KeyBinding() {
  std::erase(liveBindings(), this);
}

void KeyBinding::onStart() {
  checkName(*this, key, "key");
  checkName(*this, key2, "key2");
  if (key.empty() && key2.empty())
    detail::logOnce("ui: KeyBinding on " + object().path() + " has no key");
}

void KeyBinding::onEnabled() {
  if (std::find(liveBindings().begin(), liveBindings().end(), this) == liveBindings().end())
    liveBindings().push_back(this);
}

void KeyBinding::onDisabled() {
  // Let go before leaving the list: updateAll would no longer find this binding to release it.
  if (held_) release(false);
  std::erase(liveBindings(), this);
}

// Either key keeps the hold: with W down, pressing Up and then lifting W causes no release.
bool KeyBinding::keysHeld() const {
  return (!key.empty() && keyNameHeld(key)) || (!key2.empty() && keyNameHeld(key2));
}

bool KeyBinding::canPress() const {
  const Controls c = controlsOf(object());
  // A key does what a finger on the control could do: nothing when it is covered or switched off.
  const bool live = (c.button && c.button->interactable) || c.trigger || c.slider;
  return c.receiver && live && reachable(object());
}

bool KeyBinding::sharesHeldKey(const KeyBinding& other) const {
  for (const std::string* mine : {&key, &key2})
    if (!mine->empty() && keyNameHeld(*mine) && (*mine == other.key || *mine == other.key2))
      return true;
  return false;
}

void KeyBinding::press() {
  held_ = true;  // a refused press waits for the key to come up, as a finger would lift
  const Controls c = controlsOf(object());
  if (c.receiver && !canPress()) return;
  if (!c.receiver)
    detail::logOnce("ui: KeyBinding on " + object().path() +
                    " has no Button or EventTrigger to hold");
  button_ = c.button;
  trigger_ = c.trigger;
  buttonHeld_ = false;
  if (c.button && c.button->interactable) {
    c.button->beginHold();
    buttonHeld_ = true;
  }
  if (c.trigger) c.trigger->press(PointerEvent{kKeyPointer, screenRect(object()).center()});
  // This press of the back key is the control's: a screen's own back handling must not act on it
  // too.
  const std::string back(input::keyName(input::kBackKey));
  if (c.receiver && input::getKeyDown(input::kBackKey) && (key == back || key2 == back))
    input::takeKeyDown(input::kBackKey);
}

void KeyBinding::release(bool click) {
  held_ = false;
  // The handles are emptied before any receiver runs, so a nested release finds nothing to let go
  // of twice.
  const engine::Ref<Button> button = std::exchange(button_, {});
  const engine::Ref<EventTrigger> trigger = std::exchange(trigger_, {});
  if (EventTrigger* t = trigger.get())
    t->release(PointerEvent{kKeyPointer, screenRect(object()).center()});
  if (Button* b = button.get()) {
    if (std::exchange(buttonHeld_, false)) b->endHold();
    if (click) b->click();
  }
}

void KeyBinding::updateAll(bool modalOverlayUp) {
  // Handles: a press may switch other bindings off or destroy them. The list's room is kept for
  // the next frame; a nested pass would start from an empty one.
  static std::vector<engine::Ref<KeyBinding>> spare;
  std::vector<engine::Ref<KeyBinding>> all = std::move(spare);
  all.assign(liveBindings().begin(), liveBindings().end());
  std::vector<engine::Ref<KeyBinding>> pressing;
  for (auto& ref : all) {
    KeyBinding* b = ref.get();
    if (!b || b->destroyPending()) continue;
    const bool down = b->keysHeld();
    if (down && !b->held_ && !modalOverlayUp)
      pressing.push_back(ref);
    else if (!down && b->held_)
      b->release(true);
  }
  refuseCovered(pressing);
  for (auto& ref : pressing)
    if (KeyBinding* b = ref.get(); b && !b->destroyPending() && !b->held_) b->press();
  all.clear();
  spare = std::move(all);
}

// One key bound to several controls (pause and a dialog's resume) presses the topmost that a
// finger could press, as a tap there would; the others wait for the key to come up.
void KeyBinding::refuseCovered(const std::vector<engine::Ref<KeyBinding>>& pressing) {
  if (pressing.size() < 2) return;
  const engine::Engine* engine = engine::Engine::currentOrNull();
  if (!engine) return;
  std::vector<UiElement> ui;
  collectUi(*engine, glm::vec2(engine::Screen::width(), engine::Screen::height()), ui);
  auto drawn = [&](const KeyBinding& b) {
    const UiElement* e = findElement(ui, b.object());
    return e ? e - ui.data() : -1;
  };
  std::vector<std::pair<std::ptrdiff_t, KeyBinding*>> live;
  for (const auto& ref : pressing)
    if (KeyBinding* b = ref.get(); b && b->canPress()) live.push_back({drawn(*b), b});
  std::sort(live.begin(), live.end(),
            [](const auto& a, const auto& b) { return a.first > b.first; });
  for (std::size_t i = 0; i < live.size(); ++i)
    for (std::size_t above = 0; above < i; ++above)
      if (live[i].second->sharesHeldKey(*live[above].second)) {
        live[i].second->held_ = true;
        break;
      }
}

}  // namespace ui
