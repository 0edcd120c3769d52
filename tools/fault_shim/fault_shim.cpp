// An LD_PRELOAD library that makes the game's own file calls fail, for tests that run the real
// binary on a disk that misbehaves:
//   COACHLINE_FAULT=OP:ERRNO:MODE   OP: write fsync link rename open dirsync
//                                   ERRNO: ENOSPC EIO EPERM EINVAL   MODE: once | always
//   COACHLINE_FAULT_DIR=DIR         only files in DIR whose names start with "settings" (and,
//                                   for dirsync, DIR itself) are touched
// Everything else passes straight to the C library.
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <stdarg.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The parsed fault request. Until active is true, fault() lets each call through.
struct Config {
  std::string op;
  int error = 0;
  bool always = false;
  std::string dir;
  bool active = false;
};

const Config& config() {
  // Built once, on the first call that asks for it; later changes to the environment are not seen.
  static const Config c = [] {
    Config c;
    const char* spec = std::getenv("COACHLINE_FAULT");
    const char* dir = std::getenv("COACHLINE_FAULT_DIR");
    if (!spec || !dir) return c;
    std::string s = spec;
    // For "write:ENOSPC:once" a is 5 and b is 12. With no colon at all, a + 1 wraps to 0 and the
    // second search fails too, so the check below covers both.
    std::size_t a = s.find(':'), b = s.find(':', a + 1);
    if (a == std::string::npos || b == std::string::npos) return c;
    c.op = s.substr(0, a);
    std::string e = s.substr(a + 1, b - a - 1);
    c.error = e == "ENOSPC"   ? ENOSPC
              : e == "EIO"    ? EIO
              : e == "EPERM"  ? EPERM
              : e == "EINVAL" ? EINVAL
                              : 0;
    c.always = s.substr(b + 1) == "always";
    char real[PATH_MAX];
    // The kernel reports descriptor paths with links resolved, so the directory is resolved too or
    // the prefix test would miss them. If that fails, it is kept as given.
    c.dir = ::realpath(dir, real) ? real : dir;
    // An unknown errno name left 0 here, which keeps the shim idle.
    c.active = c.error != 0;
    return c;
  }();
  return c;
}

std::atomic<bool> gFired{false};

bool inScope(const std::string& path, bool dirItself) {
  const Config& c = config();
  if (dirItself) return path == c.dir;
  // The slash test keeps sibling directories out: for /tmp/a, the path /tmp/a/settings.json goes
  // on to the name test, while /tmp/ab/settings.json stops here.
  if (path.size() <= c.dir.size() || path.compare(0, c.dir.size(), c.dir) != 0 ||
      path[c.dir.size()] != '/')
    return false;
  std::string name = path.substr(c.dir.size() + 1);
  // A further slash means a subdirectory, which is out of scope.
  return name.find('/') == std::string::npos && name.rfind("settings", 0) == 0;
}

// Purely textual: dots and links stay as they are. Null becomes an empty path, which is never in
// scope.
std::string absolute(const char* path) {
  if (!path) return "";
  if (path[0] == '/') return path;
  char cwd[PATH_MAX];
  return ::getcwd(cwd, sizeof cwd) ? std::string(cwd) + "/" + path : path;
}

// readlink adds no terminator, so the string is built from the returned length. A failure gives an
// empty path.
std::string fdPath(int fd) {
  char link[64], target[PATH_MAX];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  ssize_t n = ::readlink(link, target, sizeof target - 1);
  return n > 0 ? std::string(target, static_cast<std::size_t>(n)) : "";
}

// True when this call is to fail; errno is set.
bool fault(const char* op, const std::string& path, bool dirItself = false) {
  const Config& c = config();
  if (!c.active || c.op != op || !inScope(path, dirItself)) return false;
  // Tested last, so calls that don't match leave the single fault unspent; the atomic exchange
  // lets just one thread take it.
  if (!c.always && gFired.exchange(true)) return false;
  errno = c.error;
  return true;
}

template <class F>
F real(const char* name) {
  // RTLD_NEXT skips this library; looking the name up normally could lead back to the wrapper and
  // recurse.
  return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
  mode_t mode = 0;
  if (flags & (O_CREAT | O_TMPFILE)) {
    va_list ap;
    va_start(ap, flags);
    mode = static_cast<mode_t>(va_arg(ap, int));
    va_end(ap);
  }
  // Decided before the real call, so a failed open creates nothing.
  if (fault("open", absolute(path))) return -1;
  static auto fn = real<int (*)(const char*, int, ...)>("open");
  return fn(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
  mode_t mode = 0;
  if (flags & (O_CREAT | O_TMPFILE)) {
    va_list ap;
    va_start(ap, flags);
    mode = static_cast<mode_t>(va_arg(ap, int));
    va_end(ap);
  }
  // Shares the "open" operation with the wrapper above.
  if (fault("open", absolute(path))) return -1;
  static auto fn = real<int (*)(const char*, int, ...)>("open64");
  return fn(path, flags, mode);
}

ssize_t write(int fd, const void* buf, size_t count) {
  // Checking the operation first spares other runs a readlink on each write.
  if (config().active && config().op == "write" && fault("write", fdPath(fd))) return -1;
  static auto fn = real<ssize_t (*)(int, const void*, size_t)>("write");
  return fn(fd, buf, count);
}

int fsync(int fd) {
  if (config().active && (config().op == "fsync" || config().op == "dirsync")) {
    struct stat st;
    bool isDir = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
    // One wrapper serves two operations: a directory descriptor counts as dirsync and must be DIR
    // itself, any other as fsync on a settings file.
    if (fault(isDir ? "dirsync" : "fsync", fdPath(fd), isDir)) return -1;
  }
  static auto fn = real<int (*)(int)>("fsync");
  return fn(fd);
}

int link(const char* from, const char* to) {
  // Judged by the new name, unlike rename below.
  if (fault("link", absolute(to))) return -1;
  static auto fn = real<int (*)(const char*, const char*)>("link");
  return fn(from, to);
}

int rename(const char* from, const char* to) {
  // Judged by the old name: moving settings.tmp to other.json can fail, other.tmp to settings.json
  // cannot.
  if (fault("rename", absolute(from))) return -1;
  static auto fn = real<int (*)(const char*, const char*)>("rename");
  return fn(from, to);
}

}  // extern "C"
