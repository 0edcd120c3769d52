/*
 * Forks child processes to check two promises that take a second process to test: progress
 * reported as committed outlives SIGKILL, and a data directory locked by one process is refused to
 * another. In both cases the child reports through a pipe, and the parent draws its conclusions
 * after the child has ended. The children leave by signal or _exit and run no destructors, so the
 * temporary directory they inherit is removed by the parent alone.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "platform/engine/data_dir_lock.h"
#include "platform/engine/log.h"
#include "platform/engine/settings_store.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Owns one test's directory. mkdtemp replaces the X characters in place, so the pattern has to be
// a writable string.
struct TempDir {
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "settings-crash-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
  }
  ~TempDir() { fs::remove_all(path); }
  fs::path path;
};

// Collects one whole int even if a read returns part of it or a signal interrupts it. End of file
// or another error gives false, and *value may then be partly overwritten.
bool readInt(int fd, int* value) {
  char* p = reinterpret_cast<char*>(value);
  std::size_t have = 0;
  while (have < sizeof *value) {
    ssize_t n = ::read(fd, p + have, sizeof *value - have);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    have += static_cast<std::size_t>(n);
  }
  return true;
}

// A child commits progress frame after frame and reports each committed value; it is killed
// at random moments. Whatever it reported must be there when the directory is opened again.
TEST(SettingsCrash, ProgressSurvivesSigkill) {
  TempDir dir;
  struct Quiet {
    Quiet() { setLogToStdout(false); }
    ~Quiet() { setLogToStdout(true); }
  } quiet;
  std::mt19937 rng(20240611);
  int reported = 0;
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(fds[0]);
      SettingsStore s(dir.path);
      int v = s.getInt("progress");
      for (;;) {
        ++v;
        s.setInt("progress", v);
        s.setFloat("distance", static_cast<float>(v) * 0.5f);
        s.endOfFrame();
        s.waitForWriter();  // from here on the value is promised to be on disk
        if (::write(fds[1], &v, sizeof v) != sizeof v) ::_exit(3);
      }
    }
    ::close(fds[1]);
    // Round 0 may die while still loading; later rounds die somewhere in the frame loop.
    int last = reported;
    // Waiting for a first report makes each later round commit at least one new value before the
    // kill, however short the delay.
    bool started = round == 0 || readInt(fds[0], &last);
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % 30000));
    ::kill(pid, SIGKILL);
    // Drains the reports still in the pipe. The loop ends because the parent has closed its write
    // end and the child's died with it; otherwise read would block.
    for (int v; readInt(fds[0], &v);) last = v;
    ::close(fds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    ASSERT_TRUE(started);

    LogCapture logs;
    SettingsStore s(dir.path);
    if (last > 0) {
      EXPECT_NE(s.source(), SettingsStore::Source::Defaults);
    }
    // The child may die between committing and reporting, so the disk can be ahead of last but not
    // behind it.
    EXPECT_GE(s.getInt("progress"), last);
    EXPECT_FALSE(logs.containsText("damaged")) << logs.lines().front();
    reported = s.getInt("progress");
  }
  // Rounds 1 to 7 each add at least one, so 7 is the lowest total even if round 0 saved nothing.
  EXPECT_GE(reported, 7);
}

// flock belongs to an open file description, so the second copy has to be another process.
bool acquireInChild(const fs::path& dir, std::string* message) {
  int fds[2];
  if (::pipe(fds) != 0) return false;
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    DataDirLock lock;
    std::string error;
    bool ok = lock.acquire(dir, &error);
    [[maybe_unused]] ssize_t n = ::write(fds[1], error.data(), error.size());
    ::_exit(ok ? 0 : 1);
  }
  ::close(fds[1]);
  message->clear();
  char buffer[512];
  ssize_t n;
  // Reading to end of file has to come before waitpid: a child blocked on a full pipe could not
  // exit.
  while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0)
    message->append(buffer, static_cast<std::size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(SettingsDataDirLock, SecondCopyIsToldTheDirectoryIsInUse) {
  TempDir dir;
  fs::path data = dir.path / "data";  // created by acquire
  std::string error;
  {
    DataDirLock lock;
    ASSERT_TRUE(lock.acquire(data, &error)) << error;
    EXPECT_TRUE(lock.held());
    std::string message;
    EXPECT_FALSE(acquireInChild(data, &message));
    EXPECT_EQ(message, "data directory '" + data.string() +
                           "' is in use by another copy of the game (process " +
                           std::to_string(::getpid()) + ")");
  }
  std::string message;
  EXPECT_TRUE(acquireInChild(data, &message)) << message;
}

TEST(SettingsDataDirLock, UnusableDirectoryIsReported) {
  TempDir dir;
  // A regular file as the parent makes creating the directory fail for root as well, which a
  // permission check would not.
  fs::path file = dir.path / "file";
  { std::ofstream(file) << "x"; }
  DataDirLock lock;
  std::string error;
  EXPECT_FALSE(lock.acquire(file / "data", &error));
  EXPECT_FALSE(lock.held());
  EXPECT_NE(error.find("cannot create data directory"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
