#pragma once
// The game's persistent key-value store: 32-bit ints and floats by case-sensitive text key.
// Reads and writes are in-memory and main-thread only; persistence goes to one checksummed
// settings.json (plus its backup settings.json.bak) in the data directory, written by a
// background thread from snapshots taken at the end of a frame, so a frame never waits for the
// disk and the values changed in one frame land together or not at all.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "platform/engine/file_layer.h"

namespace engine {

struct SettingsValues;

class SettingsStore {
 public:
  enum class Source { Defaults, MainFile, Backup };  // where open() found the values

  SettingsStore();  // in memory only: never touches the disk
  explicit SettingsStore(const std::filesystem::path& dir,
                         std::shared_ptr<FileLayer> files = posixFileLayer());
  ~SettingsStore();  // saves unsaved values, then stops the writer thread
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // Saves and leaves any previous directory, then loads dir's file, else its backup, else
  // nothing. Damaged files are moved aside with one log line each. False if dir is unusable
  // (the store then stays in memory only).
  bool open(const std::filesystem::path& dir, std::shared_ptr<FileLayer> files = posixFileLayer());
  // Loads dir's values the same way but changes nothing on disk: no file is moved, restored or
  // written, and the store stays in memory. For tools that look at another process's store.
  void openReadOnly(const std::filesystem::path& dir,
                    std::shared_ptr<FileLayer> files = posixFileLayer());

  // An int key and a float key of the same name are separate values. Reads never create keys.
  std::int32_t getInt(std::string_view key, std::int32_t defaultValue = 0) const;
  float getFloat(std::string_view key, float defaultValue = 0.f) const;
  void setInt(std::string_view key, std::int32_t value);  // no allocation for an existing key
  void setFloat(std::string_view key, float value);       // no allocation for an existing key
  bool hasKey(std::string_view key) const;                // of either type
  std::vector<std::string> printLines() const;  // "key int 5" / "key float 0.25", sorted by key

  // Once per frame, at its end: a frame that changed an int hands a snapshot of every value to
  // the writer at once (on disk within 50 ms); float-only changes go at most once a second. A
  // failed save is retried every second, and at once by the next int change.
  void endOfFrame();
  // At a scene change: hands the values over now, floats included, without waiting.
  void handOver();
  bool flushNow();  // synchronous; true once every value is on disk (or the store is in memory)
  void waitForWriter() const;  // until the writer is idle (tests, tools)

  // Saves that failed in a row since the last good one, and the latest error.
  int failedSaves() const;
  std::error_code lastSaveError() const;

  bool persistent() const { return disk_ != nullptr; }
  bool dirty() const;  // some value is not on disk yet
  Source source() const { return source_; }
  std::filesystem::path filePath() const;  // empty when in memory

 private:
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept {
      return std::hash<std::string_view>{}(key);
    }
  };
  template <class V>
  using KeyMap = std::unordered_map<std::string, V, KeyHash, std::equal_to<>>;
  struct Disk;
  using Clock = std::chrono::steady_clock;

  bool addKey(std::string_view key);  // logs and refuses a key the file could not hold
  void closeDisk();
  bool syncWrite();
  void post();
  void fillSnapshot(SettingsValues& out) const;  // every value, into kept room

  KeyMap<std::int32_t> ints_;
  KeyMap<float> floats_;
  std::uint64_t changeGen_ = 0;      // bumped by every change; files are written per generation
  std::uint64_t intGen_ = 0;         // changeGen_ at the latest int change
  std::uint64_t postedGen_ = 0;      // changeGen_ of the latest snapshot handed over
  std::uint64_t seenFailedGen_ = 0;  // the latest failure the retry pause was set for
  Clock::time_point nextRetry_{};
  Clock::time_point nextBackground_{};
  Source source_ = Source::Defaults;
  std::unique_ptr<Disk> disk_;
};

SettingsStore& settings();                      // the current store (an in-memory one by default)
void setCurrentSettings(SettingsStore* store);  // nullptr: back to the in-memory default

}  // namespace engine
