#include "platform/web/browser.h"

#include <emscripten.h>

#include <algorithm>
#include <glm/vec3.hpp>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/screen.h"
#include "platform/engine/transform.h"
#include "platform/input/input.h"
#include "platform/ui/layout.h"

namespace platform::web {
namespace {

constexpr float kStandardGravity = 9.80665f;

class PersistentFileLayer final : public engine::FileLayer {
 public:
  std::error_code readFile(const Path& path, std::string* contents, std::size_t maxBytes) override {
    return files_->readFile(path, contents, maxBytes);
  }
  std::error_code writeFile(const Path& path, std::string_view contents) override {
    return files_->writeFile(path, contents);
  }
  std::error_code rename(const Path& from, const Path& to) override {
    return files_->rename(from, to);
  }
  std::error_code link(const Path& existing, const Path& newPath) override {
    return files_->link(existing, newPath);
  }
  std::error_code remove(const Path& path) override { return files_->remove(path); }
  std::error_code syncDirectory(const Path& dir) override {
    if (auto ec = files_->syncDirectory(dir)) return ec;
    // Queued: the page copies the folder into IndexedDB and reports back once it is stored.
    EM_ASM({
      if (Module.coachlineSaveStore) Module.coachlineSaveStore();
    });
    return {};
  }
  std::error_code createDirectories(const Path& dir) override {
    return files_->createDirectories(dir);
  }
  bool exists(const Path& path) override { return files_->exists(path); }

 private:
  std::shared_ptr<engine::FileLayer> files_ = engine::posixFileLayer();
};

struct Loop {
  std::function<bool(double)> frame;
  std::function<bool()> flushStore;
  bool fixedFrames = false;
  double last = 0.0;
  bool running = true;
  double workSeconds = 0.0;  // since the last coachline_frame_ms()
  int frames = 0;
};

Loop* gLoop = nullptr;

double nowSeconds() {
  return emscripten_get_now() / 1000.0;
}

void tick(void*) {
  Loop& loop = *gLoop;
  const double now = nowSeconds();
  // Never 0 (the UI asserts on it), never a jump after a stall.
  const double seconds = loop.fixedFrames ? 1.0 / 60.0 : std::clamp(now - loop.last, 1e-3, 0.1);
  loop.last = now;
  const bool goOn = loop.frame(seconds);
  loop.workSeconds += nowSeconds() - now;
  ++loop.frames;
  if (goOn) return;
  emscripten_cancel_main_loop();
  loop.running = false;
  loop.flushStore();
  engine::log("Game closed");
  EM_ASM({
    if (Module.onGameQuit) Module.onGameQuit();
  });
}

}  // namespace

std::shared_ptr<engine::FileLayer> persistentFileLayer() {
  static const auto layer = std::make_shared<PersistentFileLayer>();
  return layer;
}

void runInBrowser(std::function<bool(double)> frame, std::function<bool()> flushStore,
                  bool fixedFrames) {
  gLoop = new Loop{std::move(frame), std::move(flushStore), fixedFrames, nowSeconds(), true};
  // 0 frames per second: the browser's animation frames; never returns.
  emscripten_set_main_loop_arg(tick, nullptr, 0, 1);
}

}  // namespace platform::web

extern "C" {

// The page went to the background (1) or came back (0): it pauses with its settings saved.
EMSCRIPTEN_KEEPALIVE void coachline_page_hidden(int hidden) {
  using platform::web::gLoop;
  if (!gLoop || !gLoop->running) return;
  if (hidden) {
    gLoop->flushStore();
    emscripten_pause_main_loop();
    engine::log("Page hidden: paused");
  } else {
    gLoop->last = platform::web::nowSeconds();
    emscripten_resume_main_loop();
    engine::log("Page shown: resumed");
  }
}

// The device's acceleration with gravity in m/s^2, in the screen's axes (x right, y up), as the
// browser's devicemotion reports it: at rest the device pushes up.
EMSCRIPTEN_KEEPALIVE void coachline_set_tilt(double x, double y, double z) {
  input::setAcceleration(glm::vec3(float(x), float(y), float(z)) *
                         (-1.f / platform::web::kStandardGravity));
}

// What the page's tests read (never write): a scene object by name or path, as JSON with its
// screen rectangle in CSS pixels from the top left, and its world position.
EMSCRIPTEN_KEEPALIVE const char* coachline_probe(const char* nameOrPath) {
  static std::string out;
  engine::Engine* e = engine::Engine::currentOrNull();
  engine::SceneObject* o = e ? e->find(nameOrPath) : nullptr;
  if (!o) return out = "{\"found\":false}", out.c_str();
  const ui::Rect r = ui::screenRect(*o);
  const double ratio = EM_ASM_DOUBLE({ return window.devicePixelRatio || 1; });
  const double h = engine::Screen::height();
  const glm::vec3 p = o->transform().position();
  auto num = [](double v) { return std::to_string(v); };
  out = "{\"found\":true,\"shown\":" + std::string(o->shownInScene() ? "true" : "false") +
        ",\"rect\":[" + num(r.min.x / ratio) + "," + num((h - r.max.y) / ratio) + "," +
        num(r.max.x / ratio) + "," + num((h - r.min.y) / ratio) + "],\"position\":[" + num(p.x) +
        "," + num(p.y) + "," + num(p.z) + "]}";
  return out.c_str();
}

// The game's own time per frame in milliseconds, averaged since the last call (benchmarks).
EMSCRIPTEN_KEEPALIVE double coachline_frame_ms() {
  using platform::web::gLoop;
  if (!gLoop || gLoop->frames == 0) return 0.0;
  const double ms = 1000.0 * gLoop->workSeconds / gLoop->frames;
  gLoop->workSeconds = 0.0;
  gLoop->frames = 0;
  return ms;
}

// The browser's storage took the data folder (1) or refused it (0, with its reason).
EMSCRIPTEN_KEEPALIVE void coachline_store_synced(int ok, const char* why) {
  static bool failing = false;
  if (!ok && !failing)
    engine::log(std::string("settings: the browser did not store the save: ") + why);
  if (ok && failing) engine::log("settings: the browser stores the save again");
  failing = !ok;
}
}
