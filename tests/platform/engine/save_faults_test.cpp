// Saves on disks that misbehave, files that are damaged or planted, and kills at every step of
// a save: the store ends where an undisturbed run would, and never goes backwards.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/engine/data_dir_lock.h"
#include "platform/engine/log.h"
#include "platform/engine/settings_file.h"
#include "platform/engine/settings_store.h"
#include "support/engine_fixture.h"
#include "support/fault_files.h"
#include "support/settings_on_disk.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using testing_support::FaultFiles;

using testing_support::onDisk;
using testing_support::readText;
using testing_support::writeText;

std::int32_t intIn(const SettingsValues& v, const std::string& key) {
  for (const auto& [k, x] : v.ints)
    if (k == key) return x;
  return -1;
}

class SaveTest : public ::testing::Test {
 protected:
  SaveTest() : dir(testing_support::makeTempDir("save-test")) { setLogToStdout(false); }
  ~SaveTest() override {
    setLogToStdout(true);
    fs::remove_all(dir);
  }
  fs::path mainFile() const { return dir / "settings.json"; }
  fs::path backupFile() const { return dir / "settings.json.bak"; }
  fs::path dir;
  LogCapture logs;
};

// ---- A disk that fails one kind of call, once or until it is mended ----

// Twelve frames of play: a level every four frames, cash every frame, a float every frame.
void play(SettingsStore& s, int frame) {
  s.setInt("totalLevels", 1 + frame / 4);
  s.setInt("UserCash", 100 * frame);
  s.setFloat("Time", 0.5f * static_cast<float>(frame));
}
constexpr int kFrames = 12, kFaultFrom = 4, kFaultUntil = 8;

struct Fault {
  FaultFiles::Op op;
  const char* opName;
  std::errc error;
  const char* errorName;
  bool always;
};
void PrintTo(const Fault& f, std::ostream* os) {
  *os << f.opName << "_" << f.errorName << (f.always ? "_always" : "_once");
}

std::vector<Fault> allFaults() {
  const std::pair<FaultFiles::Op, const char*> ops[] = {
      {FaultFiles::Open, "open"}, {FaultFiles::Write, "write"},   {FaultFiles::Fsync, "fsync"},
      {FaultFiles::Link, "link"}, {FaultFiles::Rename, "rename"}, {FaultFiles::SyncDir, "dirsync"}};
  const std::pair<std::errc, const char*> errors[] = {{std::errc::no_space_on_device, "ENOSPC"},
                                                      {std::errc::io_error, "EIO"},
                                                      {std::errc::operation_not_permitted, "EPERM"},
                                                      {std::errc::invalid_argument, "EINVAL"}};
  std::vector<Fault> all;
  for (auto [op, opName] : ops)
    for (auto [error, errorName] : errors)
      for (bool always : {false, true}) all.push_back({op, opName, error, errorName, always});
  return all;
}

class SaveFaults : public SaveTest, public ::testing::WithParamInterface<Fault> {};

TEST_P(SaveFaults, StoreEndsAsAnUndisturbedRunAndNeverGoesBackwards) {
  const Fault& f = GetParam();
  const fs::path reference = dir / "reference";
  {
    SettingsStore s(reference);
    for (int frame = 0; frame < kFrames; ++frame) {
      play(s, frame);
      s.endOfFrame();
      s.waitForWriter();
    }
  }
  const fs::path disturbed = dir / "disturbed";
  auto files = std::make_shared<FaultFiles>();
  {
    SettingsStore s(disturbed, files);
    int lastLevel = 0, lastCash = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
      if (frame == kFaultFrom) files->fail(f.op, f.error, f.always);
      if (frame == kFaultUntil) files->clear();
      play(s, frame);
      s.endOfFrame();
      s.waitForWriter();
      // Nothing in memory is lost, and the disk only ever moves forward.
      EXPECT_EQ(s.getInt("UserCash"), 100 * frame);
      if (auto v = onDisk(disturbed / "settings.json")) {
        EXPECT_GE(intIn(*v, "totalLevels"), lastLevel) << "frame " << frame;
        EXPECT_GE(intIn(*v, "UserCash"), lastCash) << "frame " << frame;
        lastLevel = intIn(*v, "totalLevels");
        lastCash = intIn(*v, "UserCash");
      } else {
        ADD_FAILURE() << "frame " << frame << ": the main file does not load";
      }
    }
    EXPECT_GT(files->failures(), 0) << "the fault was never met";
  }
  auto expected = onDisk(reference / "settings.json");
  auto got = onDisk(disturbed / "settings.json");
  ASSERT_TRUE(expected && got);
  EXPECT_EQ(serialiseSettings(*got), serialiseSettings(*expected));
  EXPECT_TRUE(onDisk(disturbed / "settings.json.bak")) << "a good backup generation exists";
  EXPECT_FALSE(fs::exists(disturbed / "settings.json.tmp"));
  EXPECT_FALSE(fs::exists(disturbed / "settings.json.bak.tmp"));
}

INSTANTIATE_TEST_SUITE_P(Disk, SaveFaults, ::testing::ValuesIn(allFaults()),
                         [](const auto& info) { return ::testing::PrintToString(info.param); });

// FAT and exFAT have no hard links: the backup generation is a copy, and every save succeeds.
TEST_F(SaveTest, WithoutHardLinksTheBackupIsACopyAndSavesGoOn) {
  auto files = std::make_shared<FaultFiles>();
  files->fail(FaultFiles::Link, std::errc::operation_not_permitted, true);
  SettingsStore s(dir, files);
  for (int level = 1; level <= 4; ++level) {
    s.setInt("totalLevels", level);
    s.endOfFrame();
    s.waitForWriter();
    EXPECT_FALSE(s.dirty()) << "level " << level;
    EXPECT_EQ(s.failedSaves(), 0);
    ASSERT_TRUE(onDisk(mainFile()));
    EXPECT_EQ(intIn(*onDisk(mainFile()), "totalLevels"), level);
    if (level > 1) {
      ASSERT_TRUE(onDisk(backupFile()));
      EXPECT_EQ(intIn(*onDisk(backupFile()), "totalLevels"), level - 1);
    }
  }
  EXPECT_FALSE(logs.containsText("could not save")) << logs.lines().front();
}

// Some file systems cannot fsync a folder at all: the data is on disk, the save is done.
TEST_F(SaveTest, AFolderSyncThatReturnsEinvalCountsAsDone) {
  auto files = std::make_shared<FaultFiles>();
  files->fail(FaultFiles::SyncDir, std::errc::invalid_argument, true);
  SettingsStore s(dir, files);
  s.setInt("totalLevels", 3);
  s.endOfFrame();
  s.waitForWriter();
  EXPECT_FALSE(s.dirty());
  EXPECT_EQ(s.failedSaves(), 0);
  EXPECT_TRUE(logs.lines().empty()) << logs.lines().front();
  EXPECT_TRUE(s.flushNow());
}

// A disk that stays full: every second a retry, each failure counted, nothing reported saved.
TEST_F(SaveTest, APermanentFailureIsCountedAndRetriedUntilTheDiskRecovers) {
  auto files = std::make_shared<FaultFiles>();
  SettingsStore s(dir, files);
  s.setInt("UserCash", 10);
  s.endOfFrame();
  s.waitForWriter();
  files->fail(FaultFiles::Write, std::errc::no_space_on_device, true);
  s.setInt("UserCash", 20);
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(2300);
  while (std::chrono::steady_clock::now() < until) {
    s.endOfFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
  }
  s.waitForWriter();
  EXPECT_GE(s.failedSaves(), 2) << "retried about once a second";
  EXPECT_LE(s.failedSaves(), 4) << "not every frame";
  EXPECT_EQ(s.lastSaveError(), std::errc::no_space_on_device);
  EXPECT_TRUE(s.dirty());
  EXPECT_FALSE(s.flushNow());
  EXPECT_EQ(logs.count("settings: could not save '" + mainFile().string() + "' (writing '" +
                       (dir / "settings.json.tmp").string() +
                       "': No space left on device); the previous file is kept and the next "
                       "save retries"),
            1);
  files->clear();
  EXPECT_TRUE(s.flushNow());
  EXPECT_EQ(s.failedSaves(), 0);
  EXPECT_EQ(intIn(*onDisk(mainFile()), "UserCash"), 20);
}

// ---- Damaged, planted and unbounded files ----

struct Damage {
  const char* name;
  std::string text;
};

std::vector<Damage> damages() {
  const std::string good = serialiseSettings({{{"UserCash", 7}}, {}});
  std::string overflow = good;
  overflow.replace(overflow.find("7"), 1, "1e400");
  return {
      {"NumberBeyondADouble", overflow},
      {"FloatBeyondADouble", R"({"crc32": "00000000", "floats": {"Time": 1e999}})"},
      {"OpenBrackets200KB", std::string(200000, '[')},
      {"NestedBrackets200KB", "{\"crc32\": \"00000000\", \"x\": " + std::string(100000, '[') +
                                  std::string(100000, ']') + "}"},
      {"NestedObjects",
       [] {
         std::string t;
         for (int i = 0; i < 20000; ++i) t += "{\"a\":";
         return t + "1" + std::string(20000, '}');
       }()},
      {"NotUtf8", "{\"ints\": {\"\xff\": 1}}"},
  };
}

// Any content of the file ends in "moved aside, backup or defaults used", never a crash.
TEST_F(SaveTest, ADamagedFileIsMovedAsideAndTheBackupOrDefaultsUsed) {
  for (const Damage& d : damages()) {
    for (bool withBackup : {true, false}) {
      SCOPED_TRACE(std::string(d.name) + (withBackup ? " with backup" : " alone"));
      fs::remove_all(dir);
      fs::create_directories(dir);
      writeText(mainFile(), d.text);
      if (withBackup) writeText(backupFile(), serialiseSettings({{{"UserCash", 5}}, {}}));
      logs.clear();
      SettingsStore s(dir);
      EXPECT_EQ(s.source(),
                withBackup ? SettingsStore::Source::Backup : SettingsStore::Source::Defaults);
      EXPECT_EQ(s.getInt("UserCash"), withBackup ? 5 : 0);
      EXPECT_EQ(readText(dir / "settings.json.damaged-1"), d.text);
      ASSERT_FALSE(logs.lines().empty());
      EXPECT_THAT(logs.lines()[0], HasSubstr("is damaged"));
    }
  }
}

// Reading a FIFO would block for ever, a huge file would take its size in memory: both are
// refused at once. Run in a child so that a hang or an abort shows as a failure here.
TEST_F(SaveTest, FifosAndHugeFilesAreRefusedAtOnce) {
  for (const char* kind : {"fifo", "huge"}) {
    SCOPED_TRACE(kind);
    fs::remove_all(dir);
    fs::create_directories(dir);
    if (std::string(kind) == "fifo") {
      ASSERT_EQ(::mkfifo(mainFile().c_str(), 0644), 0);
    } else {
      writeText(mainFile(), "");
      fs::resize_file(mainFile(), 2ull << 30);  // sparse: 2 GiB in no time
    }
    writeText(backupFile(), serialiseSettings({{{"UserCash", 5}}, {}}));
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::alarm(20);
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
      rlimit limit{1ull << 30, 1ull << 30};  // well under the file's size
      ::setrlimit(RLIMIT_AS, &limit);
#endif
      SettingsStore s(dir);
      ::_exit(s.source() == SettingsStore::Source::Backup && s.getInt("UserCash") == 5 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(fs::exists(dir / "settings.json.damaged-1")) << "moved aside";
  }
}

// A symlink planted where the game writes is never followed: the file it points at stays.
TEST_F(SaveTest, PlantedSymlinksAreNeverWrittenThrough) {
  const fs::path victim = dir / "elsewhere";
  fs::create_directories(victim);
  const fs::path data = dir / "data";
  fs::create_directories(data);
  for (const char* name : {"tmp", "bak.tmp", "lock", "log"}) writeText(victim / name, "precious");
  fs::create_symlink(victim / "tmp", data / "settings.json.tmp");
  fs::create_symlink(victim / "bak.tmp", data / "settings.json.bak.tmp");
  fs::create_symlink(victim / "lock", data / "lock");
  fs::create_symlink(victim / "log", data / "log.txt");

  DataDirLock lock;
  std::string error;
  EXPECT_FALSE(lock.acquire(data, &error));
  EXPECT_THAT(error, HasSubstr("symbolic link"));

  setLogFile(data / "log.txt");
  log("a line for the log");
  setLogFile({});

  {
    SettingsStore s(data);
    for (int level = 1; level <= 3; ++level) {
      s.setInt("totalLevels", level);
      s.endOfFrame();
      s.waitForWriter();
      EXPECT_FALSE(s.dirty());
    }
  }
  for (const char* name : {"tmp", "bak.tmp", "lock", "log"})
    EXPECT_EQ(readText(victim / name), "precious") << name;
  EXPECT_EQ(intIn(*onDisk(data / "settings.json"), "totalLevels"), 3);
  EXPECT_FALSE(fs::is_symlink(data / "settings.json.tmp")) << "replaced, then renamed away";
}

// ---- The log ----

TEST_F(SaveTest, TheLogRotatesAtOneMebibyteKeepingOneOldGeneration) {
  const fs::path file = dir / "log.txt";
  setLogFile(file);
  const std::string line(1000, 'x');
  for (int i = 0; i < 2600; ++i) log(line);  // about 2.5 MiB
  setLogFile({});
  EXPECT_LE(fs::file_size(file), (1u << 20) + line.size() + 1);
  EXPECT_TRUE(fs::exists(dir / "log.txt.1"));
  EXPECT_LE(fs::file_size(dir / "log.txt.1"), (1u << 20) + line.size() + 1);
  EXPECT_FALSE(fs::exists(dir / "log.txt.2"));
  EXPECT_FALSE(fs::exists(dir / "log.txt.1.1"));
  std::size_t total = fs::file_size(file) + fs::file_size(dir / "log.txt.1");
  EXPECT_GE(total, 1u << 20) << "the newest lines are kept";
}

// ---- Kills at every step of a save ----

// The child loads, then in one frame spends cash on a bus, then in the next unlocks a level.
// It is killed before step N. Whatever N, the store loads, cash and bus land together, and no
// progress goes backwards.
TEST_F(SaveTest, AKillAtAnyStepOfASaveLeavesAWholeGeneration) {
  const fs::path data = dir / "data";
  int killedAt = 0;
  for (int step = 0;; ++step) {
    fs::remove_all(data);
    {
      SettingsStore seed(data);
      seed.setInt("UserCash", 5000);
      seed.setInt("totalLevels", 3);
      ASSERT_TRUE(seed.flushNow());
      seed.setInt("Bus2Status", 0);
      ASSERT_TRUE(seed.flushNow());  // two generations on disk
    }
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      setLogToStdout(false);
      int n = 0;
      auto files = std::make_shared<FaultFiles>();
      files->beforeStep = [&](const std::string&) {
        if (n++ == step) ::raise(SIGKILL);
      };
      SettingsStore s(data, files);
      s.setInt("UserCash", s.getInt("UserCash") - 2000);  // the bus and its price, one frame
      s.setInt("Bus2Status", 1);
      s.endOfFrame();
      s.waitForWriter();
      s.setInt("totalLevels", 4);
      s.endOfFrame();
      s.waitForWriter();
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    LogCapture reload;
    SettingsStore s(data);
    const int cash = s.getInt("UserCash"), bus = s.getInt("Bus2Status"),
              level = s.getInt("totalLevels");
    SCOPED_TRACE("killed before step " + std::to_string(step));
    EXPECT_NE(s.source(), SettingsStore::Source::Defaults);
    EXPECT_TRUE((cash == 5000 && bus == 0) || (cash == 3000 && bus == 1))
        << "cash " << cash << ", bus " << bus;
    EXPECT_TRUE(level == 3 || (level == 4 && bus == 1)) << "level " << level;
    EXPECT_FALSE(reload.containsText("damaged"));
    if (WIFEXITED(status)) {
      EXPECT_EQ(level, 4);
      break;  // the child got through every step
    }
    killedAt = step + 1;
    ASSERT_LT(step, 200);
  }
  EXPECT_GE(killedAt, 16) << "steps of load and two saves";
}

}  // namespace
}  // namespace engine
