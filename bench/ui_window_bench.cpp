// What drawing the UI costs in a window (software GL under Xvfb here): a level-grid menu of
// about 140 elements (a full-screen backdrop, fifteen rounded tiles with stars, a kind icon and
// a number, see-through lock covers with padlocks, a title, two buttons), one frame with the
// canvas shown against one with it hidden. Reports heap allocations per frame beside the time:
// the GL driver's share of them grows with the triangles drawn. Needs a display.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/render/render_types.h"
#include "platform/render/window.h"
#include "platform/ui/install.h"
#include "platform/ui/widgets.h"
#include "support/count_allocations.h"
#include "support/display_main.h"

namespace {

using engine::SceneObject;

struct Menu {
  render::Window window;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<ui::UiRuntime> runtime;
  SceneObject* canvas = nullptr;
  std::string error;
  bool ready = false;

  SceneObject& rect(SceneObject& parent, const std::string& name, glm::vec2 centre,
                    glm::vec2 size) {
    SceneObject& o = engine->createObject(name, &parent);
    auto& r = o.addComponent<ui::UiRect>();
    r.anchorMin = r.anchorMax = glm::vec2(0.f);
    r.position = centre;
    r.size = size;
    return o;
  }
  SceneObject& image(SceneObject& parent, const std::string& name, glm::vec2 centre, glm::vec2 size,
                     glm::vec4 color, const std::string& picture = "", float corner = 0.f) {
    SceneObject& o = rect(parent, name, centre, size);
    auto& img = o.addComponent<ui::Image>();
    img.color = color;
    img.picture = picture;
    img.cornerRadius = corner;
    return o;
  }
  void text(SceneObject& parent, const std::string& name, glm::vec2 centre, glm::vec2 size,
            const std::string& s, float fontSize) {
    auto& t = rect(parent, name, centre, size).addComponent<ui::Text>();
    t.text = s;
    t.fontSize = fontSize;
  }

  Menu() {
    engine::setLogToStdout(false);
    render::registerTypes();
    ui::registerTypes();
    if (!window.open({1280, 720, "Coachline bench", false}, &error)) return;
    engine = std::make_unique<engine::Engine>();
    engine->addSubsystem(&window);
    runtime = ui::installUi(&window, *engine);
    canvas = &engine->createObject("Canvas");
    auto& c = canvas->addComponent<ui::Canvas>();
    c.referenceResolution = {1280, 720};
    SceneObject& root = *canvas;
    image(root, "Backdrop", {640, 360}, {1280, 720}, {0.2f, 0.45f, 0.78f, 1});
    text(root, "Title", {640, 573}, {800, 73}, "SELECT LEVEL", 56);
    const char* kinds[] = {"kind_stunt", "kind_trial", "kind_parking", "kind_passenger"};
    for (int i = 0; i < 15; ++i) {
      const glm::vec2 at(266.f + 187.f * float(i % 5), 466.f - 153.f * float(i / 5));
      const std::string n = std::to_string(i + 1);
      SceneObject& tile =
          image(root, "Level" + n, at, {153, 127}, {0.96f, 0.7f, 0.15f, 0.97f}, "", 24);
      for (int s = 0; s < 3; ++s)
        image(tile, "Star" + std::to_string(s), at + glm::vec2(-35.f + 35.f * float(s), -40.f),
              {30, 30}, {1, 0.85f, 0.2f, 1}, "star_empty");
      image(tile, "Kind", at + glm::vec2(-60, 45), {33, 33}, {1, 1, 1, 0.9f}, kinds[i % 4]);
      text(tile, "Label", at, {153, 127}, n, 44);
      if (i == 0) continue;
      SceneObject& cover =
          image(root, "Lock" + n, at, {153, 127}, {0.16f, 0.15f, 0.13f, 0.82f}, "", 24);
      image(cover, "Padlock", at, {73, 73}, {1, 1, 1, 0.95f}, "lock");
    }
    image(root, "Back", {133, 646}, {200, 92}, {0.3f, 0.33f, 0.4f, 1}, "", 24);
    text(root, "BackLabel", {133, 646}, {200, 92}, "BACK", 28);
    image(root, "Map", {1180, 68}, {160, 92}, {0.15f, 0.45f, 0.85f, 1}, "", 24);
    text(root, "MapLabel", {1180, 68}, {160, 92}, "MAP", 28);
    for (int i = 0; i < 10; ++i) engine->frame(1.0 / 60.0);  // shaders compile on first use
    ready = true;
  }
  ~Menu() {
    if (engine) engine->removeSubsystem(&window);
  }
};

Menu& menu() {
  static Menu* m = new Menu();  // kept to the end of the process with its GL context
  return *m;
}

// Arg 1: the menu shown; 0: the same frame with the canvas hidden.
void BM_MenuFrameInAWindow(benchmark::State& state) {
  Menu& m = menu();
  if (!m.ready) {
    state.SkipWithError(("no window: " + m.error).c_str());
    return;
  }
  m.canvas->setShown(state.range(0) != 0);
  for (int i = 0; i < 3; ++i) m.engine->frame(1.0 / 60.0);
  const long before = bench_support::gAllocations.load();
  for (auto _ : state) m.engine->frame(1.0 / 60.0);
  state.counters["allocations_per_frame"] =
      static_cast<double>(bench_support::gAllocations.load() - before) /
      static_cast<double>(state.iterations());
}
BENCHMARK(BM_MenuFrameInAWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  return bench_support::runWithDisplay(argc, argv, "ui_window_bench");
}
