/*
 * Gives each test its own engine and scratch folder, and puts the process-wide queue and resource
 * folder back afterwards.
 */
#include "support/engine_fixture.h"

#include <unistd.h>
#include <atomic>

namespace testing_support {

std::filesystem::path makeTempDir(const std::string& prefix) {
  static std::atomic<int> counter{0};
  auto dir = std::filesystem::temp_directory_path() /
             (prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  // An earlier process may have had the same id and left its folder behind.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

EngineFixture::EngineFixture() : dir(makeTempDir("coachline-test")) {
  engine::setLogToStdout(false);
  engine::mainQueue().clear();
  engine = std::make_unique<engine::Engine>();
  std::filesystem::create_directories(dir / "scenes");
  std::filesystem::create_directories(dir / "prefabs");
  engine->scenes().setSceneDirectory(dir / "scenes");
  engine::setResourceDirectory(dir / "prefabs");
}

EngineFixture::~EngineFixture() {
  // The engine goes before the queue is cleared, so work queued during its teardown is dropped
  // too.
  engine.reset();
  engine::mainQueue().clear();
  engine::setResourceDirectory(COACHLINE_ASSET_DIR "/prefabs");
  // With an error code a failed removal does not throw out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

void EngineFixture::writeScene(const std::string& name, const std::string& json) {
  std::ofstream(dir / "scenes" / (name + ".json")) << json;
}

void EngineFixture::writePrefab(const std::string& name, const std::string& json) {
  auto file = dir / "prefabs" / (name + ".json");
  // A name may hold a folder, as "people/driver" does.
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << json;
}

}  // namespace testing_support
