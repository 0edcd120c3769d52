#pragma once
// An ordered list of listeners for one kind of SDK event. Main thread only.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace ads_sdk {

struct EventArgs {};

template <class Args>
class Event {
 public:
  using Handler = std::function<void(void* sender, const Args& args)>;
  using Id = std::uint64_t;

  // Adds a listener after the others and returns its id; an empty handler adds nothing (id 0).
  Id connect(Handler handler) {
    if (!handler) return 0;
    slots_.push_back(Slot{nextId_, std::make_shared<const Handler>(std::move(handler))});
    return nextId_++;
  }

  // False when the id is not connected.
  bool disconnect(Id id) {
    return std::erase_if(slots_, [id](const Slot& s) { return s.id == id; }) > 0;
  }

  // Calls the listeners connected when it starts, in order, skipping any disconnected meanwhile.
  void fire(void* sender, const Args& args) {
    // A copy, so a listener may connect, disconnect or drop itself while it runs.
    const std::vector<Slot> snapshot = slots_;
    for (const Slot& s : snapshot) {
      if (connected(s.id)) (*s.handler)(sender, args);
    }
  }

  std::size_t listenerCount() const { return slots_.size(); }

 private:
  struct Slot {
    Id id;
    std::shared_ptr<const Handler> handler;
  };

  bool connected(Id id) const {
    return std::any_of(slots_.begin(), slots_.end(), [id](const Slot& s) { return s.id == id; });
  }

  std::vector<Slot> slots_;
  Id nextId_ = 1;
};

}  // namespace ads_sdk
