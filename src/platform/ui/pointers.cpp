#include "platform/ui/pointers.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/screen.h"
#include "platform/input/replay.h"
#include "platform/ui/gui.h"
#include "platform/ui/hit_test.h"
#include "platform/ui/widgets.h"

namespace ui {
namespace {

// What one pointer holds since its press. The overlay, the panel button and the canvas controls
// exclude one another; with none of them set, the pointer is down on nothing.
struct Held {
  int id = 0;
  glm::vec2 pos{0.f};
  std::optional<OverlayControl> overlay;  // went down on an overlay: the UI below never sees it
  std::optional<std::string> gui;         // went down on a test panel's button: as an overlay
  engine::Ref<Button> button;
  // Set only if beginHold was called, so that each endHold on release matches one.
  bool buttonHeld = false;  // counted in the button's pressed look
  engine::Ref<EventTrigger> trigger;
  engine::Ref<Slider> slider;
};

std::vector<Held>& heldList() {
  static std::vector<Held> list;
  return list;
}

// The pointer is into the vector: any press or release may move or remove the entry, so look it up
// again after one.
Held* findHeld(int id) {
  for (Held& h : heldList())
    if (h.id == id) return &h;
  return nullptr;
}

glm::vec2 screenSize() {
  return glm::vec2(engine::Screen::width(), engine::Screen::height());
}

// The shown UI in a list lent from a few kept ones, so that a press allocates nothing; lent,
// not shared, because presses nest (a trigger's hooks may press other pointers).
class CurrentUi {
 public:
  CurrentUi() {
    std::vector<std::vector<UiElement>>& spare = spareLists();
    if (!spare.empty()) {
      list_ = std::move(spare.back());
      spare.pop_back();
    }
    if (engine::Engine* e = engine::Engine::currentOrNull()) collectUi(*e, screenSize(), list_);
  }
  ~CurrentUi() {
    std::vector<std::vector<UiElement>>& spare = spareLists();
    if (spare.size() >= kSpare) return;
    list_.clear();
    if (spare.capacity() == 0) spare.reserve(kSpare);
    spare.push_back(std::move(list_));
  }
  CurrentUi(const CurrentUi&) = delete;
  CurrentUi& operator=(const CurrentUi&) = delete;
  operator const std::vector<UiElement>&() const { return list_; }  // NOLINT: used as the list

 private:
  static constexpr std::size_t kSpare = 4;
  // Never freed: a press may come from a static's destructor after this one's.
  static std::vector<std::vector<UiElement>>& spareLists() {
    static auto* spare = new std::vector<std::vector<UiElement>>();
    return *spare;
  }
  std::vector<UiElement> list_;
};

// The slider's value for a pointer at `pos` along its track (left to right).
void dragSlider(Slider& s, glm::vec2 pos) {
  if (!s.interactable) return;
  const CurrentUi ui;
  const UiElement* e = findElement(ui, s.object());
  if (!e) return;
  glm::vec2 local = pos;
  if (e->transformed && !e->toScreen.singular()) local = e->toScreen.inverse().apply(pos);
  const float w = e->rect.size().x;
  const float t = w > 0.f ? std::clamp((local.x - e->rect.min.x) / w, 0.f, 1.f) : 0.f;
  s.setValue(s.minValue + t * (s.maxValue - s.minValue));
}

std::string overlayName(OverlayPart p) {
  switch (p) {
    case OverlayPart::None:
      return "nothing";
    case OverlayPart::ConsentPanel:
      return "the consent dialog";
    case OverlayPart::ConsentToggle:
      return "a consent toggle";
    case OverlayPart::ConsentLink:
      return "a consent dialog's privacy link";
    case OverlayPart::ConsentAccept:
      return "the consent dialog's accept button";
    case OverlayPart::ConsentClose:
      return "the consent dialog's close button";
    case OverlayPart::AdScreen:
      return "the full-screen ad";
    case OverlayPart::CloseAd:
      return "the ad's close control";
    case OverlayPart::Banner:
      return "a banner ad";
    case OverlayPart::TermsPanel:
      return "the terms dialog";
    case OverlayPart::TermsLink:
      return "the terms link";
    case OverlayPart::PrivacyLink:
      return "the privacy link";
    case OverlayPart::AcceptTerms:
      return "the terms dialog's accept button";
    case OverlayPart::AlertPanel:
      return "the alert dialog";
    case OverlayPart::AlertPositive:
      return "the alert dialog's positive button";
    case OverlayPart::AlertNegative:
      return "the alert dialog's negative button";
    case OverlayPart::AlertNeutral:
      return "the alert dialog's neutral button";
  }
  return "an overlay";
}

// Takes the first id from kFirstTapPointer up that is not down, so a tap made inside another tap's
// hook gets its own.
int freeTapId() {
  int id = kFirstTapPointer;
  while (findHeld(id)) ++id;
  return id;
}

// The root itself counts as part of its subtree.
bool inSubtree(const engine::SceneObject* o, const engine::SceneObject& root) {
  for (; o; o = o->parent())
    if (o == &root) return true;
  return false;
}

enum class Aim { Missing, OnTarget, Elsewhere };

// Where a press at the target's centre would land; `missing` or `landed` say why not on it.
// Overlays, then the immediate-mode panels, then the canvases: as a press meets them.
// `ui` is the shown UI as collected by the caller, which may press with it at once.
Aim aimQuiet(engine::SceneObject& target, const std::vector<UiElement>& ui, glm::vec2* centre,
             std::string* missing, std::string* landed) {
  if (&target.engine() != engine::Engine::currentOrNull()) {
    *missing = "not in the running engine";
    return Aim::Missing;
  }
  const UiElement* e = findElement(ui, target);
  if (!e) {
    *missing = "it is not on a shown canvas";
    return Aim::Missing;
  }
  *centre = elementCentre(*e);
  const OverlayControl over = overlayAt(layoutOverlays(screenSize()), *centre);
  if (over.part != OverlayPart::None) {
    *landed = overlayName(over.part);
    return Aim::Elsewhere;
  }
  if (auto panelButton = guiButtonAt(*centre)) {
    *landed = "the panel button \"" + *panelButton + "\"";
    return Aim::Elsewhere;
  }
  const UiHit hit = hitTest(ui, *centre);
  if (hit.target && (inSubtree(hit.target->object, target) || hit.controls.receiver == &target))
    return Aim::OnTarget;
  *landed = hit.target ? hit.target->object->path() : "nothing that takes the pointer";
  return Aim::Elsewhere;
}

// As aimQuiet; anything but the target is logged.
Aim aimAt(engine::SceneObject& target, const char* verb, const std::vector<UiElement>& ui,
          glm::vec2* centre) {
  std::string missing, landed;
  const Aim aim = aimQuiet(target, ui, centre, &missing, &landed);
  if (aim == Aim::OnTarget) return aim;
  const std::string what = std::string("ui: ") + verb + " on " + target.path();
  if (aim == Aim::Missing) engine::log(what + ": " + missing);
  if (aim == Aim::Elsewhere) engine::log(what + " landed on " + landed);
  return aim;
}

// A pointer left down on nothing, or on something since destroyed (a scene or engine ago), holds
// nothing: a new press with its id simply replaces it.
bool holdsSomething(const Held& h) {
  // An overlay press stays live while some overlay part, not necessarily the same one, is still
  // under the position; once it has gone, the id is free for a new press.
  if (h.overlay) return overlayAt(layoutOverlays(screenSize()), h.pos).part != OverlayPart::None;
  if (h.gui) return guiButtonAt(h.pos) == h.gui;
  return h.button.get() || h.trigger.get() || h.slider.get();
}

}  // namespace

// A replay notes the outermost press or release only: what its hooks do follows from it.
class Noted {
 public:
  explicit Noted(input::replay::Event::Kind kind, int id = 0, glm::vec2 pos = {}) {
    // The depth grows whether or not the event is noted. A press made by a hook during another
    // press finds it at 1 and is not recorded, as replaying the outer press will cause it again.
    if (depth()++ == 0) input::replay::note({kind, {}, id, false, {pos, 0.f}});
  }
  ~Noted() { --depth(); }
  // A copy would lower the depth twice for one increase.
  Noted(const Noted&) = delete;
  Noted& operator=(const Noted&) = delete;

 private:
  static int& depth() {
    static int d = 0;
    return d;
  }
};

namespace {
// `aimed`: the UI as collected just before, with nothing run since; else it is collected here.
bool pressAt(int id, glm::vec2 pos, const std::vector<UiElement>* aimed) {
  const Noted noted(input::replay::Event::Kind::UiDown, id, pos);
  if (const Held* old = findHeld(id)) {
    if (holdsSomething(*old)) {
      engine::log("ui: pointer " + std::to_string(id) + " is already down; press ignored");
      return false;
    }
    std::erase_if(heldList(), [id](const Held& h) { return h.id == id; });
  }
  heldList().push_back(Held{id, pos});
  const OverlayControl over = overlayAt(layoutOverlays(screenSize()), pos);
  if (over.part != OverlayPart::None) {
    findHeld(id)->overlay = over;
    return true;
  }
  if (auto panelButton = guiButtonAt(pos)) {
    findHeld(id)->gui = std::move(panelButton);
    return true;
  }
  const UiHit hit = aimed ? hitTest(*aimed, pos) : hitTest(CurrentUi(), pos);
  const Controls c = hit.controls;
  if (!c.receiver) return false;
  Held& h = *findHeld(id);
  h.button = c.button;
  h.trigger = c.trigger;
  h.slider = c.slider;
  if (c.button && c.button->interactable) {
    c.button->beginHold();
    h.buttonHeld = true;
  }
  // The trigger's hooks may press or release other pointers: only handles are used after them.
  const engine::Ref<Slider> slider = c.slider;
  if (c.trigger) c.trigger->press(PointerEvent{id, pos});
  if (Slider* s = slider.get()) dragSlider(*s, pos);
  return true;
}

}  // namespace

bool pointerDown(int id, glm::vec2 pos) {
  return pressAt(id, pos, nullptr);
}

void pointerMove(int id, glm::vec2 pos) {
  const Noted noted(input::replay::Event::Kind::UiMove, id, pos);
  Held* h = findHeld(id);
  // An unchanged position sends no drag, so feeding the pointer each frame while it rests costs no
  // events.
  if (!h || h->pos == pos) return;
  h->pos = pos;
  // The drag hook may release this pointer and erase its entry, so h is not used past this point.
  engine::Ref<EventTrigger> trigger = h->trigger;
  engine::Ref<Slider> slider = h->slider;
  if (EventTrigger* t = trigger.get()) t->drag(PointerEvent{id, pos});
  if (Slider* s = slider.get()) dragSlider(*s, pos);
}

bool pointerUp(int id, glm::vec2 pos) {
  const Noted noted(input::replay::Event::Kind::UiUp, id, pos);
  auto& list = heldList();
  auto it = std::find_if(list.begin(), list.end(), [id](const Held& h) { return h.id == id; });
  if (it == list.end()) {
    engine::log("ui: pointer " + std::to_string(id) + " is not down; release ignored");
    return false;
  }
  const Held h = *it;
  list.erase(it);
  if (h.overlay) {
    if (overlayAt(layoutOverlays(screenSize()), pos).same(*h.overlay)) activateOverlay(*h.overlay);
    return true;
  }
  if (h.gui) {
    // Clicks on release over the same button, in the next GUI pass.
    if (guiButtonAt(pos) == h.gui) clickGuiButton(*h.gui);
    return true;
  }
  if (EventTrigger* t = h.trigger.get()) t->release(PointerEvent{id, pos});
  if (Button* b = h.button.get()) {
    if (h.buttonHeld) b->endHold();
    if (hitTest(CurrentUi(), pos).controls.button == b) b->click();
  }
  return true;
}

bool pointerHeld(int id) {
  return findHeld(id) != nullptr;
}

std::optional<glm::vec2> pointerPosition(int id) {
  if (const Held* h = findHeld(id)) return h->pos;
  return std::nullopt;
}

bool reachable(engine::SceneObject& target) {
  glm::vec2 centre{0.f};
  std::string missing, landed;
  return aimQuiet(target, CurrentUi(), &centre, &missing, &landed) == Aim::OnTarget;
}

bool tap(engine::SceneObject& target) {
  glm::vec2 centre{0.f};
  const CurrentUi ui;
  const Aim aim = aimAt(target, "tap", ui, &centre);
  if (aim == Aim::Missing) return false;
  const int id = freeTapId();
  pressAt(id, centre, &static_cast<const std::vector<UiElement>&>(ui));
  pointerUp(id, centre);
  return aim == Aim::OnTarget;
}

bool hold(engine::SceneObject& target, int id) {
  if (const Held* old = findHeld(id); old && holdsSomething(*old)) {
    engine::log("ui: hold on " + target.path() + ": pointer " + std::to_string(id) +
                " is already down");
    return false;
  }
  glm::vec2 centre{0.f};
  const CurrentUi ui;
  const Aim aim = aimAt(target, "hold", ui, &centre);
  if (aim == Aim::Missing) return false;
  pressAt(id, centre, &static_cast<const std::vector<UiElement>&>(ui));
  return aim == Aim::OnTarget;
}

bool releaseHold(int id) {
  const Held* h = findHeld(id);
  if (!h) {
    engine::log("ui: release of pointer " + std::to_string(id) + ": it holds nothing");
    return false;
  }
  // Releases at the last known position, so a button clicks only if it is still under that point.
  return pointerUp(id, h->pos);
}

bool tapOverlay(OverlayPart part, int index) {
  const auto control = findOverlayControl(layoutOverlays(screenSize()), part, index);
  if (!control) {
    engine::log("ui: tap on " + overlayName(part) + ": it is not on screen");
    return false;
  }
  const glm::vec2 centre = control->rect.center();
  // Looked up before the press, because activating the control may take the overlay down and
  // change the answer.
  const OverlayControl landed = overlayAt(layoutOverlays(screenSize()), centre);
  const int id = freeTapId();
  pointerDown(id, centre);
  pointerUp(id, centre);
  return landed.same(*control);
}

bool tapGuiButton(std::string_view label) {
  const std::string what = "ui: tap on the panel button \"" + std::string(label) + "\"";
  const auto centre = guiButtonCentre(label);
  if (!centre) {
    engine::log(what + ": it is not drawn");
    return false;
  }
  // Also read before the tap, as the press may close the overlay that received it.
  const OverlayControl over = overlayAt(layoutOverlays(screenSize()), *centre);
  const int id = freeTapId();
  pointerDown(id, *centre);
  pointerUp(id, *centre);
  if (over.part == OverlayPart::None) return true;
  engine::log(what + " landed on " + overlayName(over.part));
  return false;
}

void cancelAllPointers() {
  const Noted noted(input::replay::Event::Kind::UiCancel);
  // The list is emptied before any hook runs, so hooks find no pointer down and may start new
  // presses that survive this call. Overlay and panel presses are dropped without being activated.
  std::vector<Held> all = std::move(heldList());
  heldList().clear();
  for (const Held& h : all) {
    if (EventTrigger* t = h.trigger.get()) t->release(PointerEvent{h.id, h.pos});
    if (Button* b = h.button.get(); b && h.buttonHeld) b->endHold();
  }
}

void resetPointers() {
  // Triggers get no release and buttons no endHold here, unlike in cancelAllPointers, so a button
  // still held keeps its pressed count.
  heldList().clear();
}

}  // namespace ui
