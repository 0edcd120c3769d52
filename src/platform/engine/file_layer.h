#pragma once
// The few file-system calls the settings store makes, behind an interface so tests can make any
// one of them fail and another platform can keep the files elsewhere. Every call reports failure
// as an error code; none throws.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

namespace engine {

class FileLayer {
 public:
  using Path = std::filesystem::path;
  virtual ~FileLayer() = default;

  // Regular files only (a FIFO or device is refused without blocking), at most maxBytes.
  virtual std::error_code readFile(const Path& path, std::string* contents,
                                   std::size_t maxBytes) = 0;
  // A new file in place of whatever is at `path` (a planted symlink is replaced, never
  // followed): writes all of `contents` and fsyncs before closing.
  virtual std::error_code writeFile(const Path& path, std::string_view contents) = 0;
  virtual std::error_code rename(const Path& from, const Path& to) = 0;         // replaces `to`
  virtual std::error_code link(const Path& existing, const Path& newPath) = 0;  // a hard link
  virtual std::error_code remove(const Path& path) = 0;  // a missing file is not an error
  virtual std::error_code syncDirectory(const Path& dir) = 0;
  virtual std::error_code createDirectories(const Path& dir) = 0;
  virtual bool exists(const Path& path) = 0;
};

// The real file system through POSIX calls; stateless, shared by every store.
std::shared_ptr<FileLayer> posixFileLayer();

// What the bounded reader refuses, beside the system's own errors.
enum class FileError { NotRegularFile = 1, TooLarge };
std::error_code make_error_code(FileError e);

// The reader behind posixFileLayer()->readFile, for every data file the game reads.
std::error_code readRegularFile(const std::filesystem::path& path, std::size_t maxBytes,
                                std::string* contents);

// Opens a file the game appends to (log, lock) so that a symlink in its place is refused.
// Returns the descriptor, or -1 with errno set.
int openNoFollow(const std::filesystem::path& path, int flags);

}  // namespace engine

template <>
struct std::is_error_code_enum<engine::FileError> : std::true_type {};
