#include "platform/engine/event.h"

#include <algorithm>

#include "platform/engine/component.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/type_registry.h"

namespace engine {

Event::ListenerId Event::addListener(std::function<void()> fn) {
  ListenerId id = nextId_++;
  std::shared_ptr<const std::function<void()>> kept;
  if (fn) kept = std::make_shared<const std::function<void()>>(std::move(fn));
  listeners_.push_back({id, std::move(kept)});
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
  // Walked by index and by id rather than over copies, so that a press allocates nothing.
  // Bindings are only ever appended (as a scene loads): the ones there now keep their indices.
  const std::size_t bindingCount = bindings_.size();
  for (std::size_t i = 0; i < bindingCount; ++i) {
    Component* c = bindings_[i].target.get();
    const OperationInfo* operation = bindings_[i].operation;
    if (!c || !operation || c->destroyPending()) continue;
    std::string error;
    if (!callOperation(*operation, *c, bindings_[i].arg, &error))
      log("Binding " + operation->name + " on " + c->object().path() + ": " + error);
  }
  // Listeners are kept in id order: those added during the run (ids from `end` on) wait for the
  // next, and one removed by an earlier one is no longer found.
  const ListenerId end = nextId_;
  ListenerId last = 0;
  for (;;) {
    auto it = std::upper_bound(listeners_.begin(), listeners_.end(), last,
                               [](ListenerId id, const Listener& l) { return id < l.id; });
    if (it == listeners_.end() || it->id >= end) break;
    last = it->id;
    if (!it->fn) continue;
    const std::shared_ptr<const std::function<void()>> fn = it->fn;  // it may remove itself
    (*fn)();
  }
}

}  // namespace engine
