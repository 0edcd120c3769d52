/*
 * Implements the file calls directly on POSIX, turning errno into error codes, and adds a category
 * for the two refusals of its own reader. Descriptors opened for a single call sit in an Fd, which
 * closes them on early returns. writeFile syncs a file's contents and syncDirectory its directory,
 * so a caller that needs a new name to last calls both.
 */
#include "platform/engine/file_layer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace engine {
namespace {

// Call it straight after the failing call, before anything else can change errno. In a return
// statement it runs before the Fd destructor closes.
std::error_code lastError() {
  return {errno, std::generic_category()};
}

class FileErrorCategory final : public std::error_category {
 public:
  const char* name() const noexcept override { return "file"; }
  std::string message(int e) const override {
    switch (static_cast<FileError>(e)) {
      case FileError::NotRegularFile:
        return "not a regular file";
      case FileError::TooLarge:
        return "larger than the size limit";
    }
    return "file error";
  }
};

// Closes on every path out; a close error after a successful fsync is still reported.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  std::error_code close() {
    // The member is cleared first so that the destructor won't close the same number again, which
    // might by then belong to another file.
    int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? std::error_code{} : lastError();
  }

 private:
  int fd_;
};

class PosixFileLayer final : public FileLayer {
 public:
  std::error_code readFile(const Path& path, std::string* contents, std::size_t maxBytes) override {
    return readRegularFile(path, maxBytes, contents);
  }

  // The old file is gone once the unlink succeeds, and a later failure can leave a partial new
  // one. Empty contents skip the loop and give an empty file.
  std::error_code writeFile(const Path& path, std::string_view contents) override {
    // Whatever sits at the name goes first; O_EXCL then refuses anything planted in between.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return lastError();
    Fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (fd.get() < 0) return lastError();
    const char* data = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
      // A write may take only part of the data: with 10 bytes left and 4 written, the next pass
      // starts 4 bytes on with 6 left. An interrupted write is repeated unchanged.
      ssize_t n = ::write(fd.get(), data, left);
      if (n < 0) {
        if (errno == EINTR) continue;
        return lastError();
      }
      data += n;
      left -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd.get()) != 0) return lastError();
    return fd.close();
  }

  std::error_code rename(const Path& from, const Path& to) override {
    return ::rename(from.c_str(), to.c_str()) == 0 ? std::error_code{} : lastError();
  }

  std::error_code link(const Path& existing, const Path& newPath) override {
    return ::link(existing.c_str(), newPath.c_str()) == 0 ? std::error_code{} : lastError();
  }

  std::error_code remove(const Path& path) override {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return {};
    return lastError();
  }

  std::error_code syncDirectory(const Path& dir) override {
    Fd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0) return lastError();
    if (::fsync(fd.get()) != 0) return lastError();
    return fd.close();
  }

  std::error_code createDirectories(const Path& dir) override {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return ec;
  }

  bool exists(const Path& path) override {
    struct stat st;
    // lstat looks at the name itself, so a dangling symlink counts as existing. Any failure, not
    // just a missing file, reads as false.
    return ::lstat(path.c_str(), &st) == 0;
  }
};

}  // namespace

std::error_code make_error_code(FileError e) {
  // Error codes point to their category and compare it by address, so there has to be one object
  // that outlives them.
  static const FileErrorCategory category;
  return {static_cast<int>(e), category};
}

std::error_code readRegularFile(const std::filesystem::path& path, std::size_t maxBytes,
                                std::string* contents) {
  contents->clear();
  // O_NONBLOCK so that opening a FIFO returns at once; fstat then turns it away.
  Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) return lastError();
  struct stat st;
  if (::fstat(fd.get(), &st) != 0) return lastError();
  if (!S_ISREG(st.st_mode)) return FileError::NotRegularFile;
  // The limit is inclusive: with maxBytes 100, a file of 100 bytes passes and one of 101 is
  // refused.
  if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) return FileError::TooLarge;
  contents->reserve(static_cast<std::size_t>(st.st_size));
  char buffer[16384];
  for (;;) {
    ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return lastError();
    }
    if (n == 0) return {};
    // The file may grow while it is read.
    if (contents->size() + static_cast<std::size_t>(n) > maxBytes) {
      // No partial text is handed back for an oversized file, whereas a read error above leaves
      // the bytes read so far.
      contents->clear();
      return FileError::TooLarge;
    }
    contents->append(buffer, static_cast<std::size_t>(n));
  }
}

// The mode matters only when flags include O_CREAT. The caller owns the descriptor and must close
// it.
int openNoFollow(const std::filesystem::path& path, int flags) {
  return ::open(path.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, 0644);
}

std::shared_ptr<FileLayer> posixFileLayer() {
  static const std::shared_ptr<FileLayer> layer = std::make_shared<PosixFileLayer>();
  return layer;
}

}  // namespace engine
