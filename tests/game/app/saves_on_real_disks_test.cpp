// The game binary on disks and data folders as players have them: no hard links, a disk that
// stays full, a store looked at while it plays, assets from another folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "app/settings_flush.h"
#include "menus/main_menu_script_new.h"
#include "platform/engine/config_file.h"
#include "platform/engine/engine.h"
#include "platform/engine/settings_store.h"
#include "platform/native_dialog/toast.h"
#include "support/engine_fixture.h"
#include "support/fault_files.h"
#include "support/run_process.h"

using namespace testing_support;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

namespace {

class RealDisks : public ::testing::Test {
 protected:
  RealDisks() : dir(makeTempDir("coachline-disks")) {}
  ~RealDisks() override { fs::remove_all(dir); }

  // The game under the fault shim: SPEC is OP:ERRNO:once|always for files in `data`.
  ProcessResult runWithFault(const std::string& spec, const fs::path& data,
                             std::vector<std::string> args) {
    setenv("LD_PRELOAD", COACHLINE_FAULT_SHIM, 1);
    setenv("COACHLINE_FAULT", spec.c_str(), 1);
    setenv("COACHLINE_FAULT_DIR", data.c_str(), 1);
    const char* asan = getenv("ASAN_OPTIONS");
    std::string savedAsan = asan ? asan : "";
    // The shim comes ahead of the sanitizer's runtime; that is fine for what it wraps.
    setenv("ASAN_OPTIONS", (savedAsan + ":verify_asan_link_order=0").c_str(), 1);
    args.push_back("--data-dir");
    args.push_back(data.string());
    ProcessResult r = runGame(args);
    unsetenv("LD_PRELOAD");
    unsetenv("COACHLINE_FAULT");
    unsetenv("COACHLINE_FAULT_DIR");
    if (asan)
      setenv("ASAN_OPTIONS", savedAsan.c_str(), 1);
    else
      unsetenv("ASAN_OPTIONS");
    return r;
  }
  std::string printSettings(const fs::path& data) {
    return runGame({"--print-settings", "--data-dir", data.string()}).out;
  }
  fs::path dir;
};

// On FAT and exFAT link() fails with EPERM. Ten minutes of autopilot play store exactly what
// they store on a disk with hard links, and the backup generation is still kept.
TEST_F(RealDisks, WithoutHardLinksTenMinutesOfPlayStoreWhatTheyStoreOnExt4) {
  const std::vector<std::string> play = {"--headless", "--autopilot", "--seconds", "600"};
  std::vector<std::string> reference = play;
  reference.insert(reference.end(), {"--data-dir", (dir / "ext4").string()});
  ASSERT_EQ(runGame(reference).exitCode, 0);
  ProcessResult fat = runWithFault("link:EPERM:always", dir / "fat", play);
  EXPECT_EQ(fat.exitCode, 0) << fat.err;
  const std::string expected = printSettings(dir / "ext4");
  EXPECT_THAT(expected, HasSubstr("totalLevels int "));
  EXPECT_EQ(printSettings(dir / "fat"), expected);
  EXPECT_TRUE(fs::exists(dir / "fat" / "settings.json.bak"));
  EXPECT_THAT(fat.out, ::testing::Not(HasSubstr("could not save")));
}

// A disk that stays full: the game plays on, and at quit it says progress was not saved and
// exits non-zero instead of 0.
TEST_F(RealDisks, ADiskThatStaysFullEndsTheRunWithAnErrorStatus) {
  ProcessResult r = runWithFault("write:ENOSPC:always", dir / "full",
                                 {"--headless", "--autopilot", "--seconds", "60"});
  EXPECT_NE(r.exitCode, 0);
  EXPECT_THAT(r.err, HasSubstr("Progress can't be saved: the disk is full"));
  EXPECT_THAT(r.out, HasSubstr("could not save"));
}

// The player is told once, while the game goes on retrying; a mended disk saves again.
TEST(SaveFailureToast, ShownOnceWhileSavesKeepFailing) {
  auto dir = makeTempDir("coachline-toast");
  engine::setLogToStdout(false);
  native_dialog::resetToasts();
  auto files = std::make_shared<FaultFiles>();
  {
    engine::Engine engine;
    engine::SettingsStore store(dir, files);
    engine::setCurrentSettings(&store);
    game::SettingsFlush flush;
    engine.addSubsystem(&flush);
    files->fail(FaultFiles::Write, std::errc::no_space_on_device, true);
    store.setInt("UserCash", 500);
    int shown = 0;
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(3300);
    while (std::chrono::steady_clock::now() < until) {
      engine.frame(1.0 / 60.0);
      store.waitForWriter();
      for (const auto& t : native_dialog::activeToasts())
        if (t.text == "Progress can't be saved: the disk is full") shown = std::max(shown, 1);
      std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(native_dialog::activeToasts().size(), 1u) << "one toast, not one per retry";
    EXPECT_GE(store.failedSaves(), 3) << "still retrying";
    files->clear();
    EXPECT_TRUE(store.flushNow());
    engine.removeSubsystem(&flush);
    engine::setCurrentSettings(nullptr);
  }
  engine::setLogToStdout(true);
  fs::remove_all(dir);
}

TEST(SaveFailureToast, NamesTheCause) {
  EXPECT_EQ(game::SaveFailureText(std::make_error_code(std::errc::no_space_on_device)),
            "Progress can't be saved: the disk is full");
  EXPECT_EQ(game::SaveFailureText(std::make_error_code(std::errc::read_only_file_system)),
            "Progress can't be saved: the disk is read-only");
}

// --print-settings beside the files: it reads, changes nothing, and says what it read.
TEST_F(RealDisks, PrintSettingsChangesNothingAndSaysWhichGenerationItRead) {
  const fs::path data = dir / "data";
  ASSERT_EQ(runGame({"--headless", "--autopilot", "--seconds", "20", "--data-dir", data.string()})
                .exitCode,
            0);
  ProcessResult main = runGame({"--print-settings", "--data-dir", data.string()});
  EXPECT_THAT(main.err, HasSubstr("main file"));
  const std::string values = main.out;

  // A damaged main file: the backup is printed, and neither file is moved or restored.
  std::ofstream(data / "settings.json", std::ios::app) << "torn";
  auto listing = [&] {
    std::string all;
    for (const auto& e : fs::directory_iterator(data)) {
      std::ifstream in(e.path(), std::ios::binary);
      all += e.path().filename().string() + ":" +
             std::string(std::istreambuf_iterator<char>(in), {}) + "\n";
    }
    return all;
  };
  const std::string before = listing();
  ProcessResult backup = runGame({"--print-settings", "--data-dir", data.string()});
  EXPECT_EQ(backup.exitCode, 0);
  EXPECT_THAT(backup.err, HasSubstr("backup"));
  EXPECT_THAT(backup.out, HasSubstr("GDPRShown int 1"));
  EXPECT_EQ(listing(), before) << "nothing on disk changed";

  ProcessResult none = runGame({"--print-settings", "--data-dir", (dir / "none").string()});
  EXPECT_THAT(none.err, HasSubstr("defaults"));
  EXPECT_FALSE(fs::exists(dir / "none")) << "not even the folder is made";
}

// Deployment settings come from the same assets folder as the scenes.
TEST_F(RealDisks, ConfigFilesComeFromCoachlineAssets) {
  const fs::path assets = dir / "assets";
  fs::copy(COACHLINE_ASSET_DIR, assets, fs::copy_options::recursive);
  std::ofstream(assets / "config" / "mediation.json", std::ios::trunc) << "{not json";
  setenv("COACHLINE_ASSETS", assets.c_str(), 1);
  ProcessResult r = runGame(
      {"--headless", "--autopilot", "--seconds", "10", "--data-dir", (dir / "data").string()});
  unsetenv("COACHLINE_ASSETS");
  EXPECT_THAT(r.out,
              HasSubstr("Mediation settings: " + (assets / "config" / "mediation.json").string()));
}

TEST(ConfigFiles, MainMenuLinksComeFromCoachlineAssets) {
  auto dir = makeTempDir("coachline-links");
  fs::create_directories(dir / "config");
  std::ofstream(dir / "config" / "links.json")
      << R"({"storeHost": "https://shop.example", "packageId": "p", "developerId": "d",
            "socialPage": "https://social.example/x"})";
  setenv("COACHLINE_ASSETS", dir.c_str(), 1);
  engine::setLogToStdout(false);
  // Read as the deployed links are, not through their once-per-process cache, which an earlier
  // test in the same process may have filled from the real assets.
  const game::MainMenuLinks links = game::ReadMainMenuLinks(engine::configFile("links.json"));
  engine::setLogToStdout(true);
  unsetenv("COACHLINE_ASSETS");
  EXPECT_THAT(links.store, ::testing::StartsWith("https://shop.example/"));
  EXPECT_EQ(links.social, "https://social.example/x");
  fs::remove_all(dir);
}

}  // namespace
