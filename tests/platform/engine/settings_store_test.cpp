/*
 * Exercises the settings store from its in-memory calls to what lands on disk, including recovery
 * from damaged files and failing disk operations. Setters change memory, endOfFrame hands changes
 * to a writer thread, waitForWriter waits for that thread, and flushNow and the destructor save as
 * well; helpers then read the files back without going through the store. A wrapper around the
 * real file layer can hold writes or make a chosen step fail, which turns timing and disk errors
 * into repeatable events. Where the writer's timing is left free, tests poll or watch the file
 * instead.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <bit>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <limits>
#include <mutex>
#include <sstream>
#include <thread>

#include "platform/engine/log.h"
#include "platform/engine/settings_file.h"
#include "platform/engine/settings_store.h"
#include "support/settings_on_disk.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct TempDir {
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "settings-test-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
  }
  ~TempDir() { fs::remove_all(path); }
  fs::path path;
};

using testing_support::onDisk;
using testing_support::readText;
using testing_support::writeText;

// Gives nothing both when the file yields no values and when the key is absent. Comparing the
// result with a plain number therefore fails in either case, with no separate existence check.
std::optional<std::int32_t> intOnDisk(const fs::path& p, const std::string& key) {
  auto v = onDisk(p);
  if (!v) return std::nullopt;
  for (const auto& [k, x] : v->ints)
    if (k == key) return x;
  return std::nullopt;
}

std::optional<float> floatOnDisk(const fs::path& p, const std::string& key) {
  auto v = onDisk(p);
  if (!v) return std::nullopt;
  for (const auto& [k, x] : v->floats)
    if (k == key) return x;
  return std::nullopt;
}

std::uint32_t bits(float f) {
  return std::bit_cast<std::uint32_t>(f);
}

// The real file system, with failures to order and a gate that holds writes back.
class FaultyFiles : public FileLayer {
 public:
  enum Op { Write, Fsync, Link, Rename, SyncDir, kOps };

  // Arms one failure of op after skip successful calls; arming again replaces the earlier fault.
  // With skip 0 the next call fails and the one after it goes through.
  void failNext(Op op, std::errc error, int skip = 0) {
    std::lock_guard lock(mutex_);
    fault_[op] = {skip, error};
  }
  // Makes writeFile block at its gate on whichever thread calls it. releaseWrites has to follow
  // before anything waits for a save to finish, or that wait never ends.
  void holdWrites() {
    std::lock_guard lock(mutex_);
    holding_ = true;
  }
  void releaseWrites() {
    {
      std::lock_guard lock(mutex_);
      holding_ = false;
    }
    cv_.notify_all();
  }
  // Returns once a write is stopped at the gate. A write that is not held raises and lowers held_
  // within one hold of the mutex, so it goes unnoticed here.
  void waitUntilWriteHeld() {
    std::unique_lock lock(mutex_);
    cv_.wait(lock, [&] { return held_ > 0; });
  }
  int writes() const { return writes_.load(); }
  std::thread::id lastWriter() const {
    std::lock_guard lock(mutex_);
    return lastWriter_;
  }

  std::error_code readFile(const Path& p, std::string* c, std::size_t max) override {
    return real_->readFile(p, c, max);
  }
  // The gate comes first, so no content reaches the disk while writes are held. Waiting gives up
  // mutex_, which lets the test call releaseWrites, and the lock is dropped before the real write
  // starts.
  std::error_code writeFile(const Path& p, std::string_view c) override {
    {
      std::unique_lock lock(mutex_);
      lastWriter_ = std::this_thread::get_id();
      ++held_;
      cv_.notify_all();
      cv_.wait(lock, [&] { return !holding_; });
      --held_;
    }
    ++writes_;
    if (auto ec = take(Write)) {
      real_->writeFile(p, c.substr(0, c.size() / 2));  // a disk that fills up half-way
      return ec;
    }
    if (auto ec = real_->writeFile(p, c)) return ec;
    // By now the whole content has been written; an armed Fsync fault models data that is in place
    // but not confirmed as durable.
    return take(Fsync);
  }
  std::error_code rename(const Path& a, const Path& b) override {
    if (auto ec = take(Rename)) return ec;
    return real_->rename(a, b);
  }
  std::error_code link(const Path& a, const Path& b) override {
    if (auto ec = take(Link)) return ec;
    return real_->link(a, b);
  }
  std::error_code remove(const Path& p) override { return real_->remove(p); }
  std::error_code syncDirectory(const Path& d) override {
    if (auto ec = take(SyncDir)) return ec;
    return real_->syncDirectory(d);
  }
  std::error_code createDirectories(const Path& d) override { return real_->createDirectories(d); }
  bool exists(const Path& p) override { return real_->exists(p); }

 private:
  struct Fault {
    int skip = -1;  // -1: none armed
    std::errc error{};
  };
  // Uses up one call's worth of an armed fault. With skip 2, three calls in a row see 2, 1 and 0:
  // the first two pass, and the third fails and disarms the fault.
  std::error_code take(Op op) {
    std::lock_guard lock(mutex_);
    Fault& f = fault_[op];
    if (f.skip < 0) return {};
    if (f.skip-- > 0) return {};
    f.skip = -1;
    return std::make_error_code(f.error);
  }

  std::shared_ptr<FileLayer> real_ = posixFileLayer();
  mutable std::mutex mutex_;
  std::condition_variable cv_;
  Fault fault_[kOps];
  bool holding_ = false;
  int held_ = 0;
  std::atomic<int> writes_{0};
  std::thread::id lastWriter_;
};

// The end of a frame, then the writer's turn: what the store promises to have on disk soon.
void endFrameAndWrite(SettingsStore& s) {
  s.endOfFrame();
  s.waitForWriter();
}

// Polls for up to ten seconds. The predicate runs repeatedly and may have side effects, such as
// ending another frame. The final call after the deadline covers a thread that was held up during
// its last sleep.
template <class Pred>
bool eventually(Pred pred) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    if (pred()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return pred();
}

class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { setLogToStdout(false); }
  void TearDown() override { setLogToStdout(true); }
  fs::path mainFile() const { return dir.path / "settings.json"; }
  fs::path backupFile() const { return dir.path / "settings.json.bak"; }
  // A store local to a test body is destroyed before the fixture, so the save in its destructor
  // still finds this directory.
  TempDir dir;
  LogCapture logs;
};

// ---- The in-memory API ----

TEST(SettingsStoreMemory, ReadsGiveDefaultsAndNeverCreateKeys) {
  SettingsStore s;
  EXPECT_FALSE(s.persistent());
  EXPECT_EQ(s.getInt("coins", 42), 42);
  EXPECT_EQ(s.getFloat("volume", 0.5f), 0.5f);
  EXPECT_FALSE(s.hasKey("coins"));
  EXPECT_FALSE(s.hasKey("volume"));
  s.setInt("coins", 5);
  s.setFloat("Coins", 0.25f);  // keys are case-sensitive, and types keep separate values
  EXPECT_EQ(s.getInt("coins", 1), 5);
  EXPECT_EQ(s.getInt("Coins", 1), 1);
  EXPECT_EQ(s.getFloat("coins", 2.f), 2.f);
  EXPECT_EQ(s.getFloat("Coins"), 0.25f);
  EXPECT_TRUE(s.hasKey("Coins"));
  s.endOfFrame();
  EXPECT_TRUE(s.flushNow());
  EXPECT_FALSE(s.dirty());
}

TEST(SettingsStoreMemory, PrintLinesAreSortedWithShortestFloats) {
  SettingsStore s;
  s.setFloat("volume", 0.25f);
  s.setInt("coins", 5);
  s.setFloat("b", 0.1f);
  s.setInt("b", -7);
  s.setFloat("z", -0.f);
  // Lines are ordered by key and, within one key, int before float. Sorting the finished text
  // would put "b float" before "b int".
  EXPECT_EQ(s.printLines(), (std::vector<std::string>{"b int -7", "b float 0.1", "coins int 5",
                                                      "volume float 0.25", "z float -0"}));
}

TEST(SettingsStoreMemory, KeysTheFileCannotHoldAreRefusedWithALogLine) {
  setLogToStdout(false);
  LogCapture logs;
  SettingsStore s;
  s.setInt("bad\xFF", 1);
  s.setFloat("bad\xFF", 1.f);
  setLogToStdout(true);
  EXPECT_FALSE(s.hasKey("bad\xFF"));
  // Each of the two setters logs its own line, and the refused byte appears in it as the escape
  // \xff.
  EXPECT_EQ(logs.count("settings: ignored key \"bad\\xff\" (not valid UTF-8)"), 2);
}

TEST(SettingsStoreMemory, ProcessWideAccessorFollowsTheCurrentStore) {
  SettingsStore& fallback = settings();
  EXPECT_FALSE(fallback.persistent());
  SettingsStore mine;
  setCurrentSettings(&mine);
  settings().setInt("k", 3);
  EXPECT_EQ(mine.getInt("k"), 3);
  // The store has to be unregistered before mine goes out of scope, or settings() would return a
  // destroyed object.
  setCurrentSettings(nullptr);
  EXPECT_EQ(&settings(), &fallback);
  EXPECT_FALSE(settings().hasKey("k"));
}

// ---- Persistence ----

TEST_F(SettingsStoreTest, ValuesSurviveReopenBitExactly) {
  const float floats[] = {0.f,     -0.f,    1e-45f, std::numeric_limits<float>::min(),
                          3.4e38f, -1e-38f, 0.1f,   std::numeric_limits<float>::infinity()};
  const std::int32_t ints[] = {0, -1, INT32_MIN, INT32_MAX, 1250};
  {
    SettingsStore s(dir.path);
    EXPECT_EQ(s.source(), SettingsStore::Source::Defaults);
    for (int i = 0; i < 8; ++i) s.setFloat("f" + std::to_string(i), floats[i]);
    for (int i = 0; i < 5; ++i) s.setInt("i" + std::to_string(i), ints[i]);
  }  // the destructor saves
  SettingsStore s(dir.path);
  EXPECT_EQ(s.source(), SettingsStore::Source::MainFile);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(bits(s.getFloat("f" + std::to_string(i))), bits(floats[i]));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(s.getInt("i" + std::to_string(i)), ints[i]);
  // Neither the first start in an empty directory nor a normal reopen may log anything.
  EXPECT_TRUE(logs.lines().empty());
}

TEST_F(SettingsStoreTest, EachSaveKeepsThePreviousGenerationAsBackup) {
  SettingsStore s(dir.path);
  for (int level = 1; level <= 3; ++level) {
    s.setInt("level", level);
    endFrameAndWrite(s);
    EXPECT_EQ(intOnDisk(mainFile(), "level"), level);
    // The first save has no earlier generation to keep. After level 3 the main file holds 3 and
    // the backup 2.
    if (level > 1) {
      EXPECT_EQ(intOnDisk(backupFile(), "level"), level - 1);
    }
  }
  EXPECT_FALSE(fs::exists(dir.path / "settings.json.tmp"));
  EXPECT_FALSE(fs::exists(dir.path / "settings.json.bak.tmp"));
}

// A damaged main file with a good backup: whatever the damage, the backup's progress is loaded,
// one line names the file, the file is moved aside, and saving afterwards keeps that progress.
TEST_F(SettingsStoreTest, DamagedMainFileFallsBackToTheBackup) {
  // Progress 6 or 7 tells which of the two files the loaded values came from.
  SettingsValues older{{{"progress", 6}, {"coins", 100}}, {{"volume", 0.5f}}};
  SettingsValues newer{{{"progress", 7}, {"coins", 140}}, {{"volume", 0.5f}}};
  const std::string good = serialiseSettings(newer);
  std::vector<std::pair<std::string, std::string>> damages = {{"empty", ""}};
  // The bound leaves out the cut that drops just the last character; if that is the final newline,
  // the remaining text still holds every value.
  for (std::size_t n = 1; n + 1 < good.size(); n += 3)
    damages.push_back({"cut", good.substr(0, n)});
  for (std::size_t i = 0; i < good.size(); i += 7) {
    std::string flipped = good;
    flipped[i] = static_cast<char>(flipped[i] ^ 0x10);
    damages.push_back({"flip", flipped});
  }
  for (const auto& [kind, text] : damages) {
    SCOPED_TRACE(kind + ": " + text);
    fs::remove_all(dir.path);
    fs::create_directories(dir.path);
    writeText(mainFile(), text);
    writeText(backupFile(), serialiseSettings(older));
    logs.clear();
    {
      SettingsStore s(dir.path);
      if (s.source() == SettingsStore::Source::MainFile) {
        // Only a flip inside layout whitespace can leave a file that still checks out.
        EXPECT_EQ(s.getInt("progress"), 7);
        // Skips the rest of the iteration, since the reopen check at its end expects the value 8,
        // which this path does not save.
        continue;
      }
      ASSERT_EQ(s.source(), SettingsStore::Source::Backup);
      EXPECT_EQ(s.getInt("progress"), 6);
      ASSERT_EQ(logs.lines().size(), 1u);
      const std::string line = logs.lines()[0];
      EXPECT_NE(line.find(mainFile().string() + "' is damaged ("), std::string::npos) << line;
      EXPECT_NE(line.find("using the backup"), std::string::npos) << line;
      EXPECT_EQ(readText(dir.path / "settings.json.damaged-1"), text);
      // A save happens here although no setter was called. Until then the directory has no main
      // file, because the damaged one was moved aside.
      endFrameAndWrite(s);  // restores the main file from the backup
      EXPECT_EQ(intOnDisk(mainFile(), "progress"), 6);
      EXPECT_EQ(intOnDisk(backupFile(), "progress"), 6);
      s.setInt("progress", 8);
      endFrameAndWrite(s);
      // Saving 8 turned the restored main file into the backup, so the damaged text does not get
      // into the backup chain.
      EXPECT_EQ(intOnDisk(backupFile(), "progress"), 6);
    }
    SettingsStore again(dir.path);
    EXPECT_EQ(again.getInt("progress"), 8);
    EXPECT_EQ(again.getInt("coins"), 100);
  }
}

TEST_F(SettingsStoreTest, BothFilesDamagedStartsFromDefaultsAndKeepsBothAside) {
  writeText(mainFile(), "{\"format\": 1");
  writeText(backupFile(), "");
  fs::path firstAside = dir.path / "settings.json.damaged-1";
  // A name already in use is passed over, so this file keeps its content and the newly damaged
  // main file becomes damaged-2. The backup is numbered separately and gets damaged-1.
  writeText(firstAside, "an earlier casualty");
  {
    SettingsStore s(dir.path);
    EXPECT_EQ(s.source(), SettingsStore::Source::Defaults);
    EXPECT_FALSE(s.hasKey("progress"));
    s.setInt("progress", 1);
    EXPECT_TRUE(s.flushNow());
  }
  ASSERT_EQ(logs.lines().size(), 2u);
  EXPECT_NE(logs.lines()[0].find("truncated"), std::string::npos) << logs.lines()[0];
  EXPECT_NE(logs.lines()[0].find("starting from defaults"), std::string::npos);
  EXPECT_NE(logs.lines()[1].find("settings.json.bak' is damaged (the file is empty)"),
            std::string::npos)
      << logs.lines()[1];
  EXPECT_EQ(readText(firstAside), "an earlier casualty");
  EXPECT_EQ(readText(dir.path / "settings.json.damaged-2"), "{\"format\": 1");
  EXPECT_EQ(readText(dir.path / "settings.json.bak.damaged-1"), "");
}

TEST_F(SettingsStoreTest, MissingMainFileUsesTheBackup) {
  writeText(backupFile(), serialiseSettings({{{"progress", 4}}, {}}));
  SettingsStore s(dir.path);
  EXPECT_EQ(s.source(), SettingsStore::Source::Backup);
  EXPECT_EQ(s.getInt("progress"), 4);
  EXPECT_TRUE(logs.containsText("settings.json' is missing; using the backup"));
  EXPECT_EQ(logs.lines().size(), 1u);
}

// ---- When values reach the disk ----

// The frame hands the snapshot over and goes on: the write and both fsyncs are the writer's.
TEST_F(SettingsStoreTest, IntChangeIsHandedToTheWriterAtTheEndOfItsFrame) {
  auto files = std::make_shared<FaultyFiles>();
  SettingsStore s(dir.path, files);
  files->holdWrites();
  s.setInt("progress", 3);
  s.endOfFrame();  // returns although the write is held
  // Without this wait, lastWriter could still be a default id, which differs from that of a
  // running thread and would let the next check pass for no reason.
  files->waitUntilWriteHeld();
  EXPECT_NE(files->lastWriter(), std::this_thread::get_id());
  // Handing the snapshot over does not clear dirty; the value counts as unsaved until its write is
  // done.
  EXPECT_TRUE(s.dirty());
  files->releaseWrites();
  s.waitForWriter();
  EXPECT_EQ(intOnDisk(mainFile(), "progress"), 3);
  EXPECT_FALSE(s.dirty());
  int writes = files->writes();
  s.setInt("progress", 3);  // the same value is no change
  endFrameAndWrite(s);
  EXPECT_EQ(files->writes(), writes);
}

TEST_F(SettingsStoreTest, FloatChangeIsWrittenInTheBackground) {
  auto files = std::make_shared<FaultyFiles>();
  SettingsStore s(dir.path, files);
  files->holdWrites();
  s.setFloat("volume", 0.75f);
  s.endOfFrame();  // returns although the write is held
  files->waitUntilWriteHeld();
  EXPECT_FALSE(fs::exists(mainFile()));
  EXPECT_NE(files->lastWriter(), std::this_thread::get_id());
  files->releaseWrites();
  EXPECT_TRUE(eventually([&] { return floatOnDisk(mainFile(), "volume") == 0.75f; }));

  // Later changes coalesce into a later write, still without a synchronous one.
  for (int frame = 0; frame < 20; ++frame) {
    s.setFloat("volume", 0.01f * static_cast<float>(frame));
    s.endOfFrame();
  }
  // This is the same arithmetic as in the last loop pass (frame 19), so the exact float comparison
  // below is valid.
  const float last = 0.01f * 19.f;
  EXPECT_TRUE(eventually([&] {
    s.endOfFrame();
    return !s.dirty() && floatOnDisk(mainFile(), "volume") == last;
  }));
}

TEST_F(SettingsStoreTest, FlushNowWritesFloatsToo) {
  SettingsStore s(dir.path);
  s.setFloat("volume", -0.f);
  EXPECT_TRUE(s.dirty());
  EXPECT_TRUE(s.flushNow());
  EXPECT_FALSE(s.dirty());
  auto onFile = floatOnDisk(mainFile(), "volume");
  ASSERT_TRUE(onFile);
  EXPECT_EQ(bits(*onFile), bits(-0.f));
}

// Background and synchronous saves race for real; every file that lands must be newer than
// the one before it.
TEST_F(SettingsStoreTest, SavesLandInOrder) {
  SettingsStore s(dir.path);
  std::atomic<bool> done{false};
  // The watcher takes samples and can miss versions, which does no harm: what breaks the sort is
  // an older value seen after a newer one. The vector belongs to the watcher until join, so
  // reading it afterwards is free of races.
  std::vector<float> seen;
  std::thread watcher([&] {
    while (!done) {
      if (auto f = floatOnDisk(mainFile(), "tick")) {
        if (seen.empty() || seen.back() != *f) seen.push_back(*f);
      }
    }
  });
  for (int frame = 1; frame <= 400; ++frame) {
    s.setFloat("tick", static_cast<float>(frame));
    if (frame % 25 == 0) s.setInt("progress", frame);
    s.endOfFrame();
    if (frame % 10 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(s.flushNow());
  // Gives the watcher time to read the final file before it is told to stop.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  done = true;
  watcher.join();
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), 400.f);
}

// ---- Failing disks ----

struct FaultCase {
  const char* name;
  FaultyFiles::Op op;
  std::errc error;
  const char* step;  // as the log line names it
};
// gtest finds this through the namespace of the type; without it, a failing case would be printed
// as raw bytes.
void PrintTo(const FaultCase& c, std::ostream* os) {
  *os << c.name;
}

class SettingsStoreFaults : public SettingsStoreTest,
                            public ::testing::WithParamInterface<FaultCase> {};

TEST_P(SettingsStoreFaults, FailedSaveLosesNothingAndTheNextSaveSucceeds) {
  const FaultCase& c = GetParam();
  auto files = std::make_shared<FaultyFiles>();
  {
    SettingsStore s(dir.path, files);
    // Two good saves come first and leave 2 in the main file and 1 in the backup, so the failing
    // save has two generations to preserve.
    s.setInt("progress", 1);
    endFrameAndWrite(s);
    s.setInt("progress", 2);
    endFrameAndWrite(s);
    ASSERT_EQ(intOnDisk(mainFile(), "progress"), 2);
    logs.clear();

    files->failNext(c.op, c.error);
    s.setInt("progress", 3);
    endFrameAndWrite(s);
    EXPECT_TRUE(s.dirty());
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_NE(logs.lines()[0].find(std::string("(") + c.step), std::string::npos)
        << logs.lines()[0];
    EXPECT_NE(logs.lines()[0].find(std::make_error_code(c.error).message()), std::string::npos);
    // The old file stays whole (a failed folder sync comes after the rename: new file, whole).
    auto now = intOnDisk(mainFile(), "progress");
    ASSERT_TRUE(now);
    EXPECT_EQ(*now, c.op == FaultyFiles::SyncDir ? 3 : 2);
    // Only presence is checked, because the value depends on whether the failure came before or
    // after the backup was replaced.
    EXPECT_TRUE(intOnDisk(backupFile(), "progress"));
    EXPECT_FALSE(fs::exists(dir.path / "settings.json.tmp"));
    EXPECT_FALSE(fs::exists(dir.path / "settings.json.bak.tmp"));

    // The earlier fault is used up, so it is armed again for one more failure. The flush after
    // that one succeeds and logs the recovery.
    files->failNext(c.op, c.error);
    EXPECT_FALSE(s.flushNow());          // never reported as saved
    EXPECT_EQ(logs.lines().size(), 1u);  // a run of failures is one line
    EXPECT_TRUE(s.flushNow());
    EXPECT_FALSE(s.dirty());
    EXPECT_TRUE(logs.containsText("settings.json' again"));
  }
  EXPECT_EQ(intOnDisk(mainFile(), "progress"), 3);
  SettingsStore again(dir.path);
  EXPECT_EQ(again.getInt("progress"), 3);
}

// The Rename fault hits the first rename of a save, which belongs to the backup, hence the same
// step text as for Link. An Fsync fault is reported as writing because writeFile is what returns
// it.
INSTANTIATE_TEST_SUITE_P(
    Settings, SettingsStoreFaults,
    ::testing::Values(
        FaultCase{"WriteNoSpace", FaultyFiles::Write, std::errc::no_space_on_device, "writing"},
        FaultCase{"FsyncIoError", FaultyFiles::Fsync, std::errc::io_error, "writing"},
        FaultCase{"LinkIoError", FaultyFiles::Link, std::errc::io_error, "keeping the backup"},
        FaultCase{"RenameIoError", FaultyFiles::Rename, std::errc::io_error, "keeping the backup"},
        FaultCase{"DirSyncIoError", FaultyFiles::SyncDir, std::errc::io_error, "syncing"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsStoreTest, FailedBackgroundSaveIsRetried) {
  auto files = std::make_shared<FaultyFiles>();
  SettingsStore s(dir.path, files);
  files->failNext(FaultyFiles::Write, std::errc::no_space_on_device);
  s.setFloat("volume", 0.3f);
  s.endOfFrame();
  // The predicate ends frames but sets nothing, so the retry has to work without a new change to
  // trigger it.
  EXPECT_TRUE(eventually([&] {
    s.endOfFrame();
    return !s.dirty() && floatOnDisk(mainFile(), "volume") == 0.3f;
  }));
  EXPECT_TRUE(logs.containsText("No space left on device"));
}

TEST_F(SettingsStoreTest, UnusableDirectoryKeepsTheStoreInMemory) {
  fs::path file = dir.path / "a-file";
  writeText(file, "x");
  SettingsStore s;
  EXPECT_FALSE(s.open(file / "sub"));
  EXPECT_FALSE(s.persistent());
  EXPECT_TRUE(logs.containsText("cannot use data directory"));
  s.setInt("progress", 1);
  EXPECT_EQ(s.getInt("progress"), 1);
}

}  // namespace
}  // namespace engine
