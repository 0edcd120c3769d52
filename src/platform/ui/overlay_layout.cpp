/*
 * Collects what the registered overlay sources show into one layout and answers questions about
 * it. Sources are kept in layer order, so a layout's list runs from bottom to top: hit tests,
 * control lookups and the back key walk it backwards to meet the topmost overlay first. A control
 * found this way carries its owner, through which activateOverlay later acts. Layouts borrow their
 * lists from a small shared pool.
 */
#include "platform/ui/overlay_layout.h"

#include <imgui.h>

#include <algorithm>
#include <mutex>

#include "platform/engine/main_queue.h"
#include "platform/ui/text_draw.h"

namespace ui {
namespace {

constexpr float kScreenHeightDp = 360.f;

std::vector<const OverlaySource*>& sources() {
  // A function-local static exists by the time the first static initialiser registers, whichever
  // file that is in.
  static std::vector<const OverlaySource*> all;
  return all;
}

}  // namespace

bool registerOverlay(const OverlaySource& source) {
  auto& all = sources();
  if (std::find(all.begin(), all.end(), &source) == all.end()) all.push_back(&source);
  // Registered from static initialisers in link order: keep draw order by layer alone.
  std::stable_sort(all.begin(), all.end(), [](const OverlaySource* a, const OverlaySource* b) {
    return a->layer() < b->layer();
  });
  return true;
}

void OverlayPainter::panel(const Rect& r, unsigned color, float rounding) const {
  const glm::vec2 a = minOf(r), b = maxOf(r);
  list.AddRectFilled(ImVec2(a.x, a.y), ImVec2(b.x, b.y), color, rounding * scale);
}

void OverlayPainter::text(const Rect& r, float size, const std::string& s, unsigned color,
                          int align) const {
  const glm::vec2 a = minOf(r), b = maxOf(r);
  if (ImFont* face = detail::fontFor(font, size * scale))
    detail::drawTextIn(list, *face, size * scale, s, ImVec2(a.x, a.y), ImVec2(b.x, b.y), align,
                       color);
}

float densityScale(glm::vec2 screen) {
  // A 1080-pixel-high screen gives 3 pixels per dp; the floor of 1 keeps the scale above zero for
  // an empty screen.
  return std::max(screen.y, 1.f) / kScreenHeightDp;
}

Rect rectAt(glm::vec2 min, glm::vec2 size) {
  return Rect{min, min + size};
}

bool OverlayControl::same(const OverlayControl& o) const {
  if (part != o.part || index != o.index) return false;
  // Neither ordering before the other means both share one owner, which compares identity without
  // touching the object itself.
  return !target.owner_before(o.target) && !o.target.owner_before(target);
}

namespace {
using ShownList = std::vector<std::shared_ptr<const ShownOverlay>>;
constexpr std::size_t kSpareLists = 8;
std::mutex gSpareMutex;
// Never freed: a layout kept in a static may end after any other static.
std::vector<ShownList>& spareLists() {
  static auto* spare = new std::vector<ShownList>();
  return *spare;
}
}  // namespace

OverlayLayout::OverlayLayout() {
  std::lock_guard lock(gSpareMutex);
  std::vector<ShownList>& spare = spareLists();
  if (!spare.empty()) {
    // The spare list arrives empty but with its room kept, so frequent layouts need not allocate
    // again.
    shown = std::move(spare.back());
    spare.pop_back();
  }
}

OverlayLayout::~OverlayLayout() {
  if (shown.capacity() == 0) return;
  std::lock_guard lock(gSpareMutex);
  std::vector<ShownList>& spare = spareLists();
  // With eight lists already pooled, this one is simply freed with the layout.
  if (spare.size() >= kSpareLists) return;
  // Drops the overlays while the lock is held, so a ShownOverlay's destructor must not create or
  // destroy an OverlayLayout.
  shown.clear();
  if (spare.capacity() == 0) spare.reserve(kSpareLists);
  spare.push_back(std::move(shown));
}

OverlayLayout layoutOverlays(glm::vec2 screen, double now) {
  OverlayLayout l;
  l.screen = screen;
  l.dp = densityScale(screen);
  for (const OverlaySource* s : sources()) s->layout(screen, l.dp, now, &l.shown);
  return l;
}

OverlayLayout layoutOverlays(glm::vec2 screen) {
  return layoutOverlays(screen, engine::mainQueue().now());
}

OverlayControl overlayAt(const OverlayLayout& l, glm::vec2 p) {
  for (auto it = l.shown.rbegin(); it != l.shown.rend(); ++it) {
    OverlayControl c = (*it)->at(p);
    // An overlay with nothing at the point lets the search go on below it, but a modal one ends
    // it, so the result may have an owner and still be part None.
    if (c.part == OverlayPart::None && !(*it)->modal()) continue;
    c.owner = *it;
    return c;
  }
  return {};
}

std::optional<OverlayControl> findOverlayControl(const OverlayLayout& l, OverlayPart part,
                                                 int index) {
  for (auto it = l.shown.rbegin(); it != l.shown.rend(); ++it) {
    if (auto c = (*it)->find(part, index)) {
      // Sharing ownership keeps the overlay alive for activateOverlay even after the layout is
      // gone.
      c->owner = *it;
      return c;
    }
  }
  return std::nullopt;
}

bool overlayModal(const OverlayLayout& l) {
  return std::any_of(l.shown.begin(), l.shown.end(), [](const auto& s) { return s->modal(); });
}

// Returns true when the press is used up, on which InputFeed swallows the back keys. Within one
// overlay the closers are tried in the listed order; a modal overlay without one still consumes
// the press, while a non-modal one passes it down.
bool backOnOverlays(const OverlayLayout& l) {
  constexpr OverlayPart kClosers[] = {OverlayPart::CloseAd, OverlayPart::ConsentClose,
                                      OverlayPart::AlertNegative};
  for (auto it = l.shown.rbegin(); it != l.shown.rend(); ++it) {
    for (OverlayPart part : kClosers) {
      if (std::optional<OverlayControl> c = (*it)->find(part, 0)) {
        c->owner = *it;
        activateOverlay(*c);
        return true;
      }
    }
    if ((*it)->modal()) return true;
  }
  return false;
}

void activateOverlay(const OverlayControl& c) {
  // A default control, as overlayAt returns when nothing is hit, has no owner and does nothing.
  if (c.owner) c.owner->activate(c);
}

bool overlaysHoldKeys() {
  // Asks the sources directly rather than a layout, so the answer reflects their state at the
  // call, after any back press InputFeed has just handled.
  const auto& all = sources();
  return std::any_of(all.begin(), all.end(), [](const OverlaySource* s) { return s->holdsKeys(); });
}

}  // namespace ui
