/*
 * Sends each log line to standard output, the log file and the live captures, all under one mutex
 * in a shared state. Captures register on construction and leave on destruction, and their readers
 * take the same mutex because log() may be appending from another thread. Tracing goes to standard
 * error behind an atomic flag of its own.
 */
#include "platform/engine/log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <mutex>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::ofstream file;
  bool toStdout = true;
  std::vector<LogCapture*> captures;
};

// Built on first use, so a log call from another static's constructor finds it ready.
LogState& state() {
  static LogState s;
  return s;
}

std::atomic<bool> gTrace{false};

}  // namespace

void log(std::string_view line) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  if (s.toStdout) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  }
  if (s.file.is_open()) {
    s.file << line << '\n';
    s.file.flush();
  }
  for (LogCapture* c : s.captures) c->add(line);
}

void trace(std::string_view line) {
  // Checked before the lock, so a disabled trace costs one atomic load.
  if (!gTrace.load(std::memory_order_relaxed)) return;
  std::lock_guard lock(state().mutex);
  // A string_view need not end in a zero byte, so its length is passed as the precision.
  std::fprintf(stderr, "[trace] %.*s\n", static_cast<int>(line.size()), line.data());
}

bool traceEnabled() {
  return gTrace.load(std::memory_order_relaxed);
}
void setTraceEnabled(bool on) {
  gTrace.store(on, std::memory_order_relaxed);
}

void setLogFile(const std::filesystem::path& path) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  // An ofstream that is already open refuses a second open(), so the old file is closed first.
  if (s.file.is_open()) s.file.close();
  if (!path.empty()) s.file.open(path, std::ios::app);
}

void setLogToStdout(bool on) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  s.toStdout = on;
}

LogCapture::LogCapture() {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  s.captures.push_back(this);
}

LogCapture::~LogCapture() {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  std::erase(s.captures, this);
}

// log() calls this with the mutex held; locking here would deadlock, as std::mutex is not
// recursive.
void LogCapture::add(std::string_view line) {
  lines_.emplace_back(line);
}

std::vector<std::string> LogCapture::lines() const {
  std::lock_guard lock(state().mutex);
  return lines_;
}

bool LogCapture::contains(std::string_view line) const {
  // Takes no lock of its own, because count() locks the same mutex.
  return count(line) > 0;
}

bool LogCapture::containsText(std::string_view part) const {
  std::lock_guard lock(state().mutex);
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

int LogCapture::count(std::string_view line) const {
  std::lock_guard lock(state().mutex);
  return static_cast<int>(std::count(lines_.begin(), lines_.end(), line));
}

void LogCapture::clear() {
  std::lock_guard lock(state().mutex);
  lines_.clear();
}

}  // namespace engine
