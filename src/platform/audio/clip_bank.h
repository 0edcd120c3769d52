#pragma once
// The game's clips. Each is synthesized the first time it is asked for and kept for the run; a
// back-end that no one hears asks only for a clip's shape, which costs no synthesis at all.
#include <string_view>
#include <vector>

#include "platform/audio/clip.h"

namespace audio {

namespace synth {
class Track;
}

// How to make one clip: its length and loop flag are known without making it.
struct ClipRecipe {
  const char* name;
  double seconds;
  bool loops;
  float peak;  // the loudest sample once made
  void (*compose)(synth::Track& track);
};

std::vector<const Clip*> allClips();          // makes every clip (tests)
const Clip* findClip(std::string_view name);  // made on first use; null for an unknown name
// Name, rate, length and loop flag, with no samples: for the silent back-end.
const Clip* findClipShape(std::string_view name);
int madeClipCount();  // clips synthesized so far in this process (tests)

// The recipes, one list per clip family.
const std::vector<ClipRecipe>& effectRecipes();  // click, coin, diamond, pop, nitro, police_whistle
const std::vector<ClipRecipe>& engineRecipes();  // engine
const std::vector<ClipRecipe>& musicRecipes();   // jingles and the music loops
const std::vector<ClipRecipe>& vehicleRecipes();  // horn, skid, nitro_loop, hit, fall

}  // namespace audio
