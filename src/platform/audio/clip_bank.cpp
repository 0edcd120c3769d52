#include "platform/audio/clip_bank.h"

#include <iterator>

namespace audio {

const std::vector<Clip>& allClips() {
  static const std::vector<Clip> clips = [] {
    std::vector<Clip> all = synthesizeEffects();
    for (auto* make : {&synthesizeEngine, &synthesizeMusic}) {
      std::vector<Clip> more = make();
      all.insert(all.end(), std::make_move_iterator(more.begin()),
                 std::make_move_iterator(more.end()));
    }
    return all;
  }();
  return clips;
}

const Clip* findClip(std::string_view name) {
  for (const Clip& c : allClips())
    if (c.name == name) return &c;
  return nullptr;
}

}  // namespace audio
