#pragma once
// What a player does to the screen and hears, for any fixture: objects found by path (hidden ones
// too), taps through the UI's hit testing, and the sounds the null back-end has played.
#include <string>
#include <string_view>

#include "platform/engine/engine.h"

namespace testing_support {

// "/Root/Child/..." (or without the leading slash); throws, failing the test, when there is none.
engine::SceneObject& ObjectAt(engine::Engine& engine, std::string_view path);

// A tap on `target` through the hit testing; a miss fails the test, naming `what`.
void Tap(engine::SceneObject& target, std::string_view what);

// How often `clip` ("click", "level_fail", "engine (loop)") has played so far.
int TimesHeard(std::string_view clip);
inline bool Heard(std::string_view clip) {
  return TimesHeard(clip) > 0;
}
inline int Clicks() {
  return TimesHeard("click");
}

}  // namespace testing_support
