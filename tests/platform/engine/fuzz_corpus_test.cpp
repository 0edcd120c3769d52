// Every input the fuzzers ever crashed on, kept in fuzz/corpus/, goes through the same readers
// here, so the ordinary tests keep those faults mended.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/engine/log.h"
#include "targets.h"

namespace {

namespace fs = std::filesystem;

void replay(const char* folder, void (*target)(const std::uint8_t*, std::size_t)) {
  engine::setLogToStdout(false);
  int files = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(COACHLINE_FUZZ_CORPUS) / folder)) {
    if (!entry.is_regular_file()) continue;
    SCOPED_TRACE(entry.path().string());
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    target(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    ++files;
  }
  engine::setLogToStdout(true);
  EXPECT_GT(files, 0) << "the corpus folder holds at least its known cases";
}

TEST(FuzzCorpus, SettingsFiles) {
  replay("settings", fuzz::settingsFile);
}
TEST(FuzzCorpus, SceneFiles) {
  replay("scene", fuzz::sceneFile);
}
TEST(FuzzCorpus, BuildLists) {
  replay("build_list", fuzz::buildList);
}

}  // namespace
