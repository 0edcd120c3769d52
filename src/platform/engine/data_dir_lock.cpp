/*
 * Takes an exclusive flock on a file in the data directory and keeps it for as long as the
 * descriptor stays open. Acquiring first drops a lock this object already holds, and a failure at
 * any step leaves it holding nothing. The process id in the file only feeds the error message; the
 * flock alone decides who has the directory.
 */
#include "platform/engine/data_dir_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/engine/file_layer.h"

namespace engine {

namespace {

std::string quoted(const std::filesystem::path& p) {
  return "'" + p.string() + "'";
}

// The holder writes its pid into the file; only used to make the message more helpful.
std::string holderPid(int fd) {
  char text[32];
  ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
  if (n <= 0) return "";
  std::string pid(text, static_cast<std::size_t>(n));
  while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
  // Text with anything but digits gives no id, so stray file contents do not reach the message.
  if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) return "";
  return pid;
}

}  // namespace

DataDirLock::~DataDirLock() {
  release();
}

bool DataDirLock::acquire(const std::filesystem::path& dir, std::string* error) {
  release();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    *error = "cannot create data directory " + quoted(dir) + ": " + ec.message();
    return false;
  }
  std::filesystem::path path = dir / kFileName;
  // A symlink planted in the lock file's place is refused, never followed.
  int fd = openNoFollow(path, O_RDWR | O_CREAT);
  if (fd < 0) {
    *error = "cannot open lock file " + quoted(path) + ": " +
             (errno == ELOOP ? std::string("it is a symbolic link") : std::strerror(errno));
    return false;
  }
  int rc;
  do rc = ::flock(fd, LOCK_EX | LOCK_NB);
  while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    // Saved at once, because reading the holder's id and closing the file may overwrite errno.
    int err = errno;
    std::string pid = err == EWOULDBLOCK ? holderPid(fd) : "";
    ::close(fd);
    if (err == EWOULDBLOCK) {
      *error = "data directory " + quoted(dir) + " is in use by another copy of the game" +
               (pid.empty() ? "" : " (process " + pid + ")");
    } else {
      *error = "cannot lock " + quoted(path) + ": " + std::strerror(err);
    }
    return false;
  }
  std::string pid = std::to_string(::getpid()) + "\n";
  // The file is changed only once the lock is held, so a copy that is turned away leaves the
  // holder's id readable.
  if (::ftruncate(fd, 0) == 0) {
    [[maybe_unused]] ssize_t n = ::pwrite(fd, pid.data(), pid.size(), 0);
  }
  fd_ = fd;
  return true;
}

void DataDirLock::release() {
  if (fd_ < 0) return;
  ::close(fd_);  // closing the only descriptor drops the flock
  fd_ = -1;
}

}  // namespace engine
