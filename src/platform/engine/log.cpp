#include "platform/engine/log.h"

#include <fcntl.h>
#include <unistd.h>

#include <sys/stat.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <mutex>

#include "platform/engine/file_layer.h"

namespace engine {
namespace {

constexpr std::uint64_t kRotateBytes = 1u << 20;

struct LogState {
  std::mutex mutex;
  std::filesystem::path path;
  int fd = -1;
  std::uint64_t size = 0;
  bool toStdout = true;
  std::vector<LogCapture*> captures;
};

LogState& state() {
  static LogState s;
  return s;
}

std::atomic<bool> gTrace{false};

// Under the state's mutex. A symlink in the log's place is refused, never appended to.
void openFile(LogState& s) {
  s.fd = openNoFollow(s.path, O_WRONLY | O_CREAT | O_APPEND);
  s.size = 0;
  struct stat st;
  if (s.fd >= 0 && ::fstat(s.fd, &st) == 0) s.size = static_cast<std::uint64_t>(st.st_size);
}

void closeFile(LogState& s) {
  if (s.fd >= 0) ::close(s.fd);
  s.fd = -1;
}

// log.txt becomes log.txt.1 (the one older generation kept) once it reaches 1 MiB.
void rotateIfFull(LogState& s) {
  if (s.fd < 0 || s.size < kRotateBytes) return;
  closeFile(s);
  std::filesystem::path old = s.path;
  old += ".1";
  ::rename(s.path.c_str(), old.c_str());
  openFile(s);
}

void writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // a full disk loses log lines, never the game
    text.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace

void log(std::string_view line) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  if (s.toStdout) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  }
  if (s.fd >= 0) {
    std::string text(line);
    text += '\n';
    writeAll(s.fd, text);
    s.size += text.size();
    rotateIfFull(s);
  }
  for (LogCapture* c : s.captures) c->add(line);
}

void trace(std::string_view line) {
  if (!gTrace.load(std::memory_order_relaxed)) return;
  std::lock_guard lock(state().mutex);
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
  closeFile(s);
  s.path = path;
  if (path.empty()) return;
  openFile(s);
  rotateIfFull(s);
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

void LogCapture::add(std::string_view line) {
  lines_.emplace_back(line);
}

std::vector<std::string> LogCapture::lines() const {
  std::lock_guard lock(state().mutex);
  return lines_;
}

bool LogCapture::contains(std::string_view line) const {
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
