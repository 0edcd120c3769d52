/*
 * Gives each live Handled a slot in one table and raises the slot's generation when its owner
 * dies. A handle resolves only while its generation equals the slot's, which tells a new owner
 * from an earlier one.
 */
#include "platform/engine/handle.h"

#include <cassert>

namespace engine {
namespace {

struct Slot {
  Handled* target = nullptr;
  std::uint32_t generation = 1;
};

// Main-thread only, like every scene object.
struct Table {
  std::vector<Slot> slots{Slot{}};  // slot 0 is never used
  std::vector<std::uint32_t> free;
};

Table& table() {
  static Table t;
  return t;
}

}  // namespace

Handled::Handled() {
  Table& t = table();
  if (t.free.empty()) {
    index_ = static_cast<std::uint32_t>(t.slots.size());
    t.slots.push_back(Slot{});
  } else {
    // The slot freed last is reused first, with the generation its last owner's destructor left.
    index_ = t.free.back();
    t.free.pop_back();
  }
  Slot& s = t.slots[index_];
  s.target = this;
  generation_ = s.generation;
}

Handled::~Handled() {
  Table& t = table();
  Slot& s = t.slots[index_];
  assert(s.target == this);
  s.target = nullptr;
  // A slot used at generation 1 is next handed out at 2, so handles holding 1 stop matching.
  if (++s.generation == 0) s.generation = 1;  // 0 marks a null ref
  t.free.push_back(index_);
}

namespace detail {
Handled* resolveHandle(std::uint32_t index, std::uint32_t generation) {
  const Table& t = table();
  if (index >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[index];
  return s.generation == generation ? s.target : nullptr;
}
}  // namespace detail

}  // namespace engine
