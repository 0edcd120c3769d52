#pragma once
// The platform log: one plain line per message, to standard output and to log.txt in the data
// directory. Thread-safe. Tests capture it with LogCapture.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

void log(std::string_view line);    // a game or engine message, exactly as given
void trace(std::string_view line);  // an engine event, to standard error with --trace
bool traceEnabled();                // cheap; check before building a trace line

void setLogFile(const std::filesystem::path& path);  // appends; empty path closes the file
void setLogToStdout(bool on);                        // on by default
void setTraceEnabled(bool on);                       // off by default

// Collects every log line written while it lives (nests; innermost and outer all receive lines).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> lines() const;
  bool contains(std::string_view line) const;      // an exact line
  bool containsText(std::string_view part) const;  // a line holding this text
  int count(std::string_view line) const;          // exact lines
  void clear();

 private:
  friend void log(std::string_view);
  void add(std::string_view line);
  mutable std::vector<std::string> lines_;
};

}  // namespace engine
