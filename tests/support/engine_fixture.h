#pragma once
// A headless engine stepped at a fixed 1/60 s, with the log captured and a scratch folder for
// scene and prefab files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/main_queue.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"

namespace testing_support {

std::filesystem::path makeTempDir(const std::string& prefix);

class EngineFixture : public ::testing::Test {
 protected:
  EngineFixture();
  ~EngineFixture() override;

  void frames(int n, double seconds = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) engine->frame(seconds);
  }
  // Steps frames until `done` or `maxFrames`; returns whether `done` became true.
  template <class F>
  bool framesUntil(F&& done, int maxFrames = 2000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      engine->frame(1.0 / 60.0);
    }
    return done();
  }
  void writeScene(const std::string& name, const std::string& json);
  void writePrefab(const std::string& name, const std::string& json);

  std::filesystem::path dir;
  engine::LogCapture logs;
  std::unique_ptr<engine::Engine> engine;
};

}  // namespace testing_support
