/*
 * Builds one table from the four recipe families on first use, then answers lookups by name from
 * it. A shape lookup returns a description without samples, filled in up front, while a full
 * lookup synthesizes the clip once and keeps it. Each public function holds the bank's mutex
 * throughout, so a first synthesis makes other callers wait.
 */
#include "platform/audio/clip_bank.h"

#include <memory>
#include <mutex>

#include "platform/audio/synth.h"

namespace audio {
namespace {

struct Entry {
  const ClipRecipe* recipe;
  Clip shape;
  std::unique_ptr<Clip> made;
};

struct Bank {
  std::mutex mutex;
  // Filled only in the constructor: findClipShape hands out pointers into these elements, which
  // later growth could leave dangling.
  std::vector<Entry> entries;
  Bank() {
    for (auto* family : {&effectRecipes, &engineRecipes, &musicRecipes, &vehicleRecipes})
      for (const ClipRecipe& r : family())
        entries.push_back(
            Entry{&r, Clip{r.name, {}, synth::kRate, r.loops, synth::Track::lengthOf(r.seconds)},
                  nullptr});
  }
};

Bank& bank() {
  static Bank b;
  return b;
}

Entry* entryOf(Bank& b, std::string_view name) {
  for (Entry& e : b.entries)
    if (e.shape.name == name) return &e;
  return nullptr;
}

// Call with the bank's mutex held, or two threads could both find `made` empty and one would
// destroy a clip already handed out.
const Clip& make(Entry& e) {
  if (!e.made) {
    synth::Track t(e.recipe->seconds, e.recipe->loops);
    e.recipe->compose(t);
    e.made = std::make_unique<Clip>(std::move(t).finish(e.recipe->name, e.recipe->peak));
  }
  return *e.made;
}

}  // namespace

std::vector<const Clip*> allClips() {
  Bank& b = bank();
  std::lock_guard lock(b.mutex);
  std::vector<const Clip*> out;
  for (Entry& e : b.entries) out.push_back(&make(e));
  return out;
}

const Clip* findClip(std::string_view name) {
  Bank& b = bank();
  std::lock_guard lock(b.mutex);
  Entry* e = entryOf(b, name);
  return e ? &make(*e) : nullptr;
}

const Clip* findClipShape(std::string_view name) {
  Bank& b = bank();
  std::lock_guard lock(b.mutex);
  Entry* e = entryOf(b, name);
  // Leaves `made` alone, so madeClipCount does not change.
  return e ? &e->shape : nullptr;
}

int madeClipCount() {
  Bank& b = bank();
  std::lock_guard lock(b.mutex);
  int n = 0;
  for (const Entry& e : b.entries) n += e.made != nullptr;
  return n;
}

}  // namespace audio
