#include "platform/render/link_opener.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/engine/log.h"
#include "platform/render/headless.h"

#ifndef __EMSCRIPTEN__
extern char** environ;
#endif

namespace render {
namespace {

constexpr std::size_t kMaxUrl = 4096;

std::mutex gProgramMutex;
std::string gProgram = "xdg-open";
std::atomic<bool> gLogOnly{false};

#ifndef __EMSCRIPTEN__
std::string program() {
  std::lock_guard lock(gProgramMutex);
  return gProgram;
}
#endif

// Why the address is refused, or "" when it may be opened.
std::string refusal(const std::string& url) {
  if (url.rfind("https://", 0) != 0) return "not an https:// address";
  if (url.size() == 8) return "no host";
  if (url.size() > kMaxUrl) return "longer than 4096 characters";
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return "holds a space or a control character";
  return "";
}

// A line safe to log: control characters shown as '?', long addresses cut.
std::string printable(const std::string& url) {
  std::string out = url.substr(0, 200);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  return url.size() > 200 ? out + "..." : out;
}

}  // namespace

void setLinksLogOnly(bool logOnly) {
  gLogOnly.store(logOnly);
}

bool openLink(const std::string& url) {
  if (const std::string why = refusal(url); !why.empty()) {
    engine::log("Refused to open \"" + printable(url) + "\": " + why);
    return false;
  }
  if (headless() || gLogOnly.load()) {
    engine::log("Open URL: " + url);
    return true;
  }
#ifdef __EMSCRIPTEN__
  // A new tab with no handle back to this page (so the browser cannot say whether it opened).
  EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener,noreferrer"); }, url.c_str());
  return true;
#else
  std::string prog = program();
  std::vector<char*> argv{prog.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, prog.c_str(), nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    engine::log("Could not open " + url + ": " + prog + ": " + std::strerror(rc));
    return false;
  }
  // Reaped in the background so that no zombie is left; the opener returns quickly anyway.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
#endif
}

void setLinkProgramForTests(std::string p) {
  std::lock_guard lock(gProgramMutex);
  gProgram = p.empty() ? "xdg-open" : std::move(p);
}

}  // namespace render
