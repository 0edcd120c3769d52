/*
 * Keeps scene bindings and code listeners in two lists, and invoke runs the first list and then
 * the second. Both are run from snapshots, since a callback may change the lists. The listener
 * snapshot is taken after the bindings have run: a listener added by a binding is called in the
 * same run, one added by a listener waits for the next.
 */
#include "platform/engine/event.h"

#include <algorithm>

#include "platform/engine/component.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/type_registry.h"

namespace engine {

Event::ListenerId Event::addListener(std::function<void()> fn) {
  ListenerId id = nextId_++;
  listeners_.push_back({id, std::move(fn)});
  return id;
}

void Event::removeListener(ListenerId id) {
  for (Listener& l : listeners_)
    if (l.id == id) l.fn = nullptr;
  std::erase_if(listeners_, [](const Listener& l) { return !l.fn; });
}

void Event::removeAllListeners() {
  listeners_.clear();
}

void Event::addBinding(Binding b) {
  bindings_.push_back(std::move(b));
}

void Event::invoke() {
  const auto bindings = bindings_;
  for (const Binding& b : bindings) {
    Component* c = b.target.get();
    if (!c || !b.operation || c->destroyPending()) continue;
    std::string error;
    // A failed operation is only logged, so the bindings and listeners after it still run.
    if (!callOperation(*b.operation, *c, b.arg, &error))
      log("Binding " + b.operation->name + " on " + c->object().path() + ": " + error);
  }
  // By id, so that a listener removed by an earlier one is skipped.
  std::vector<ListenerId> ids;
  ids.reserve(listeners_.size());
  for (const Listener& l : listeners_) ids.push_back(l.id);
  for (ListenerId id : ids) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(),
                           [&](const Listener& l) { return l.id == id; });
    if (it == listeners_.end() || !it->fn) continue;
    auto fn = it->fn;  // the listener may remove itself
    fn();
  }
}

}  // namespace engine
