#pragma once
// Keeps a second copy of the game off the same data directory: an flock on a lock file inside
// it, taken without waiting. Released when the object dies (or the process does).
#include <filesystem>
#include <string>

namespace engine {

class DataDirLock {
 public:
  DataDirLock() = default;
  ~DataDirLock();
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

  // Creates dir if missing. False with a message naming the directory (and the holder's process
  // id when known) if another process holds it or it cannot be used.
  bool acquire(const std::filesystem::path& dir, std::string* error);
  void release();
  bool held() const { return fd_ >= 0; }

  static constexpr const char* kFileName = "lock";

 private:
  int fd_ = -1;
};

}  // namespace engine
