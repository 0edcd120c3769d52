#pragma once
// The game's clips, synthesized once on first use and kept for the whole run.
#include <string_view>
#include <vector>

#include "platform/audio/clip.h"

namespace audio {

const std::vector<Clip>& allClips();          // builds them the first time (thread-safe)
const Clip* findClip(std::string_view name);  // null for an unknown name

// The makers, one per clip family.
std::vector<Clip> synthesizeEffects();  // click, coin, diamond, pop, nitro, police_whistle
std::vector<Clip> synthesizeEngine();   // engine
std::vector<Clip> synthesizeMusic();    // jingles and the music loops

}  // namespace audio
