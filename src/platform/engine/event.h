#pragma once
// A list of things to run when something happens (a button click, a reward). Operations bound in
// the scene file run first, in file order, then listeners added in code, in the order added.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/handle.h"
#include "platform/engine/value.h"

namespace engine {

class Component;
struct OperationInfo;

struct Binding {
  Ref<Component> target;
  const OperationInfo* operation = nullptr;
  Value arg;
};

class Event {
 public:
  using ListenerId = std::uint64_t;

  ListenerId addListener(std::function<void()> fn);
  void removeListener(ListenerId id);  // safe while the event runs
  void removeAllListeners();           // code listeners only; scene bindings stay
  void addBinding(Binding b);
  const std::vector<Binding>& bindings() const { return bindings_; }
  std::size_t listenerCount() const { return listeners_.size(); }

  // Bindings whose target is gone are skipped; a listener removed during the run is not called.
  void invoke();

 private:
  struct Listener {
    ListenerId id;
    std::shared_ptr<const std::function<void()>> fn;  // shared, so a run holds it without a copy
  };
  std::vector<Binding> bindings_;
  std::vector<Listener> listeners_;
  ListenerId nextId_ = 1;
};

}  // namespace engine
