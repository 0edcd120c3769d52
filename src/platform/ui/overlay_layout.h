#pragma once
// Overlays: what the platform's stand-ins (ads, consent, dialogs, toasts) put over every canvas.
// Each stand-in registers an OverlaySource; the UI asks the sources what is up, draws it over the
// canvases and lets it take the pointer before the UI below. The UI knows no stand-in, only this
// interface. Sizes are density pixels, 1/360 of the screen height, as on a phone held landscape.
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/layout.h"

struct ImDrawList;
struct ImFont;

namespace ui {

// The parts a press can land on, named for logs, tests and the autopilot.
enum class OverlayPart {
  None,
  AdScreen,
  CloseAd,
  Banner,
  ConsentPanel,  // the consent dialog: its panel, then its controls
  ConsentToggle,
  ConsentLink,
  ConsentAccept,
  ConsentClose,
  TermsPanel,
  TermsLink,
  PrivacyLink,
  AcceptTerms,
  AlertPanel,  // a native alert dialog: its panel, then its buttons
  AlertPositive,
  AlertNegative,
  AlertNeutral
};

class ShownOverlay;

struct OverlayControl {
  OverlayPart part = OverlayPart::None;
  Rect rect;
  std::weak_ptr<const void> target;  // which one of several alike (a banner), if that matters
  int index = 0;                     // which consent toggle or link
  std::shared_ptr<const ShownOverlay> owner;  // set by the UI: who acts on a press
  bool same(const OverlayControl& o) const;   // the same control, in any frame's layout
};

// Screen pixels, origin bottom-left, as an overlay is drawn on an ImGui draw list.
struct OverlayPainter {
  ImDrawList& list;
  ImFont* font;
  float height;       // of the screen
  float scale = 1.f;  // screen pixels per layout unit (density pixels)

  glm::vec2 minOf(const Rect& r) const { return {r.min.x, height - r.max.y}; }
  glm::vec2 maxOf(const Rect& r) const { return {r.max.x, height - r.min.y}; }
  void panel(const Rect& r, unsigned color, float rounding = 0.f) const;  // rounding in units
  // `size` in units; align 0 left, 1 centre, 2 right.
  void text(const Rect& r, float size, const std::string& s, unsigned color, int align = 1) const;
};

// One overlay as it stands this moment, laid out on the screen.
class ShownOverlay {
 public:
  virtual ~ShownOverlay() = default;
  // The part under `p`; part None lets the press through to what lies below.
  virtual OverlayControl at(glm::vec2 p) const = 0;
  // The `index`-th control of `part` on it (toggles and links count; others have index 0).
  virtual std::optional<OverlayControl> find(OverlayPart part, int index) const = 0;
  virtual bool modal() const { return false; }  // nothing below takes the pointer while it is up
  virtual void activate(const OverlayControl&) const {}  // a completed press on one of its parts
  virtual void draw(ImDrawList& list, ImFont* font, float screenHeight, float dp) const = 0;
};

class OverlaySource {
 public:
  virtual ~OverlaySource() = default;
  virtual int layer() const = 0;  // a higher layer draws over a lower and takes the pointer first
  // What of it is up at `now` (the main queue's clock), bottom first.
  virtual void layout(glm::vec2 screen, float dp, double now,
                      std::vector<std::shared_ptr<const ShownOverlay>>* out) const = 0;
  virtual bool holdsKeys() const { return false; }  // key bindings stand still while true
};

// A source's layouts, each reused once no layout made earlier still holds it: an overlay that
// stays up costs no allocation after its first frame. What take() returns keeps its last values
// (and its strings' room): the source sets every field. Main thread only, as layouts are.
template <class T>
class KeptLayouts {
 public:
  std::shared_ptr<T> take() {
    for (const std::shared_ptr<T>& l : kept_)
      if (l.use_count() == 1) return l;
    if (kept_.size() >= kMaxKept)
      std::erase_if(kept_, [](const std::shared_ptr<T>& l) { return l.use_count() > 1; });
    return kept_.emplace_back(std::make_shared<T>());
  }

 private:
  static constexpr std::size_t kMaxKept = 16;
  std::vector<std::shared_ptr<T>> kept_;
};

// For a stand-in, once: the source lives as long as the process. Returns true.
bool registerOverlay(const OverlaySource& source);

struct OverlayLayout {
  glm::vec2 screen{0.f};
  float dp = 1.f;                                          // screen pixels per density pixel
  std::vector<std::shared_ptr<const ShownOverlay>> shown;  // bottom first, as drawn

  // Layouts are made several times a frame: `shown` takes its room from a list a finished one
  // gave back, so that a steady frame allocates nothing.
  OverlayLayout();
  ~OverlayLayout();
  OverlayLayout(const OverlayLayout&) = default;
  OverlayLayout(OverlayLayout&&) noexcept = default;
  OverlayLayout& operator=(const OverlayLayout&) = default;
  OverlayLayout& operator=(OverlayLayout&&) noexcept = default;

  template <class T>
  const T* find() const {  // the topmost of that kind
    for (auto it = shown.rbegin(); it != shown.rend(); ++it)
      if (const T* t = dynamic_cast<const T*>(it->get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<const T*> all() const {  // bottom first
    std::vector<const T*> out;
    for (const auto& s : shown)
      if (const T* t = dynamic_cast<const T*>(s.get())) out.push_back(t);
    return out;
  }
};

float densityScale(glm::vec2 screen);  // screen pixels a dp: 640 x 360 dp fit the screen
Rect rectAt(glm::vec2 min, glm::vec2 size);
// What is up this moment (`now` on the main queue's clock), laid out on `screen`.
OverlayLayout layoutOverlays(glm::vec2 screen, double now);
OverlayLayout layoutOverlays(glm::vec2 screen);  // now = the main queue's clock
// The topmost overlay part under `point`; None when the UI below gets it.
OverlayControl overlayAt(const OverlayLayout& layout, glm::vec2 point);
// The control of that part on screen now, topmost first, if any (for taps by tests and the
// autopilot).
std::optional<OverlayControl> findOverlayControl(const OverlayLayout& layout, OverlayPart part,
                                                 int index = 0);
bool overlayModal(const OverlayLayout& layout);  // something modal is up
// The back key on the overlays, as a phone's back button: the topmost overlay that can be closed
// now is closed through its own control (an ad's close control once it shows, the consent
// dialog's close button, an alert's negative button). True when an overlay took the key: closed,
// or modal with no way to close it yet; false lets the key through to the game.
bool backOnOverlays(const OverlayLayout& layout);
void activateOverlay(const OverlayControl& control);  // a completed press on it
bool overlaysHoldKeys();                              // a source holds the key bindings

}  // namespace ui
