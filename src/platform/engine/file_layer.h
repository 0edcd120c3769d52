#pragma once
// The few file-system calls the settings store makes, behind an interface so tests can make any
// one of them fail. Every call reports failure as an error code; none throws.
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

  virtual std::error_code readFile(const Path& path, std::string* contents) = 0;
  // Creates or truncates, writes all of `contents` and fsyncs before closing.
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

}  // namespace engine
