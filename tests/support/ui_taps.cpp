/*
 * Finds scene objects by path, taps them and counts played sounds, so tests can act and check
 * through the same few calls.
 */
#include "support/ui_taps.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/audio/audio.h"
#include "platform/ui/pointers.h"

namespace testing_support {

// For /HUD/Controller the root name is HUD and the rest goes to findChild. If that fails, later
// roots of the same name are still tried.
engine::SceneObject& ObjectAt(engine::Engine& engine, std::string_view path) {
  if (path.starts_with('/')) path.remove_prefix(1);
  const std::string_view rootName = path.substr(0, path.find('/'));
  for (auto& r : engine.sceneRoots()) {
    if (r->name() != rootName) continue;
    if (rootName.size() == path.size()) return *r;
    if (engine::SceneObject* o = r->findChild(path.substr(rootName.size() + 1))) return *o;
  }
  // GoogleTest fails the test on an exception; a reference cannot be null.
  throw std::runtime_error("no scene object /" + std::string(path));
}

void Tap(engine::SceneObject& target, std::string_view what) {
  EXPECT_TRUE(ui::tap(target)) << "could not tap " << what;
}

// Counts exact name matches; each true comparison adds 1.
int TimesHeard(std::string_view clip) {
  int n = 0;
  for (const std::string& s : audio::playedForTests()) n += s == clip;
  return n;
}

}  // namespace testing_support
