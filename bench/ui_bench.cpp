// The UI pass of a driving HUD (about forty elements: pedals, steering, wheel, speedometer with
// a turned needle, fuel bar, lives, texts, a dialog) must stay far below a frame: target 0.5 ms
// for layout and draw-list building together. Hit testing a press is reported beside it.
#include <benchmark/benchmark.h>
#include <imgui.h>

#include <memory>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/screen.h"
#include "platform/ui/draw_ui.h"
#include "platform/ui/hit_test.h"
#include "platform/ui/install.h"
#include "platform/ui/ui_list.h"
#include "platform/ui/widgets.h"

namespace {

using engine::SceneObject;

// Builds the HUD once so that both benchmarks measure the same tree. The engine is declared before
// the runtime, so the runtime, which was installed on that engine, is destroyed first.
struct Hud {
  engine::Engine engine;
  std::unique_ptr<ui::UiRuntime> runtime;
  SceneObject* canvas = nullptr;
  // Counts the calls of rect(), through which each image, text and button part is made. The canvas
  // object is created directly and is not counted, so the finished HUD reports 40.
  int elements = 0;

  // Every element passes through here: it creates a child of `parent`, gives it a UiRect and
  // counts it. The helpers below then add what is drawn to the object returned.
  SceneObject& rect(SceneObject& parent, const std::string& name, glm::vec2 anchor,
                    glm::vec2 position, glm::vec2 size) {
    SceneObject& o = engine.createObject(name, &parent);
    auto& r = o.addComponent<ui::UiRect>();
    // Both anchors get the same value, which makes the anchor one point of the parent and not a
    // stretched span. {1, 0} is the bottom right corner, so positions there use a negative x to
    // move inwards.
    r.anchorMin = r.anchorMax = anchor;
    r.position = position;
    r.size = size;
    ++elements;
    return o;
  }
  // Adds an Image on top of a fresh rect. The component is returned, not the object, so that
  // callers can set the fill; those that need children or a rotation go on through object().
  ui::Image& image(SceneObject& parent, const std::string& name, glm::vec2 anchor,
                   glm::vec2 position, glm::vec2 size, const std::string& picture = "",
                   glm::vec4 color = glm::vec4(1.f)) {
    auto& img = rect(parent, name, anchor, position, size).addComponent<ui::Image>();
    img.picture = picture;
    img.color = color;
    // An element without a picture is a plain panel and gets rounded corners of 16; one with a
    // picture keeps square corners. The dialog and fuel bar therefore take the rounded path, the
    // pedals and icons do not.
    img.cornerRadius = picture.empty() ? 16.f : 0.f;
    return img;
  }
  ui::Text& text(SceneObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                 glm::vec2 size, const std::string& s, float fontSize) {
    auto& t = rect(parent, name, anchor, position, size).addComponent<ui::Text>();
    t.text = s;
    t.fontSize = fontSize;
    return t;
  }
  // Makes two elements, or three with a label: a 150 by 150 panel, a 100 by 100 icon centred on
  // it, which leaves 25 on each side, and the text. Icon and label are children of the panel, so
  // their positions are relative to it.
  void button(SceneObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
              const std::string& picture, const std::string& label = "") {
    ui::Image& bg =
        image(parent, name, anchor, position, {150, 150}, "", {0.1f, 0.1f, 0.12f, 0.6f});
    // The Button sits on the panel's own object, not on the icon or the label.
    bg.object().addComponent<ui::Button>();
    image(bg.object(), name + "Icon", {0.5f, 0.5f}, {0, 0}, {100, 100}, picture);
    if (!label.empty())
      text(bg.object(), name + "Label", {0.5f, 0.f}, {0, -20}, {150, 40}, label, 28);
  }

  Hud() {
    engine::setLogToStdout(false);
    ui::registerTypes();
    // The same size is passed by hand to drawCanvases and collectUi below; change all three
    // together.
    engine::Screen::setSize(1920, 1080);
    // The runtime has to exist before the frame at the end of this constructor, which prepares the
    // draw-list data the benchmark borrows.
    runtime = ui::installUi(nullptr, engine);
    canvas = &engine.createObject("HUD");
    canvas->addComponent<ui::Canvas>();
    SceneObject& c = *canvas;
    // Bottom left: steering buttons, and the wheel in the same place.
    button(c, "Left", {0, 0}, {215, 215}, "arrow_left");
    button(c, "Right", {0, 0}, {415, 215}, "arrow_right");
    // x is 315, midway between the two steering buttons at 215 and 415. The rotation puts a turned
    // picture into the measured pass, as the needle does further down.
    image(c, "Wheel", {0, 0}, {315, 330}, {300, 300}, "wheel")
        .object()
        .transform()
        .setLocalEulerAngles({0, 0, -35});
    // Bottom right: the pedals, nitro, drift.
    image(c, "Gas", {1, 0}, {-180, 230}, {150, 260}, "pedal", {0.3f, 0.9f, 0.3f, 1.f});
    image(c, "Brake", {1, 0}, {-360, 200}, {150, 200}, "pedal", {0.9f, 0.3f, 0.3f, 1.f});
    button(c, "Nitro", {1, 0}, {-180, 470}, "flame", "NITRO");
    button(c, "Drift", {1, 0}, {-540, 200}, "circle", "DRIFT");
    // Top: lives, fuel, pause.
    SceneObject& lives =
        image(c, "Lives", {0, 1}, {260, -80}, {380, 100}, "", {0, 0, 0, 0.5f}).object();
    // The hearts land at x = 60, 150 and 240: steps of 90 for a width of 70 leave gaps of 20.
    for (int i = 0; i < 3; ++i)
      image(lives, "Heart" + std::to_string(i), {0, 0.5f}, {60.f + 90.f * float(i), 0}, {70, 70},
            "heart", {1, 0.2f, 0.3f, 1});
    text(lives, "LifeText", {1, 0.5f}, {-60, 0}, {100, 60}, "x3", 40);
    SceneObject& fuel =
        image(c, "FuelBack", {0, 1}, {300, -190}, {460, 50}, "", {0, 0, 0, 0.5f}).object();
    image(fuel, "FuelIcon", {0, 0.5f}, {30, 0}, {50, 50}, "fuel");
    auto& bar = image(fuel, "FuelBar", {0.5f, 0.5f}, {30, 0}, {380, 30}, "", {1, 0.8f, 0.1f, 1});
    // The bar and the dial's ring use different fill methods, each partly filled, so the pass
    // covers both.
    bar.fillMethod = 1;
    bar.setFillAmount(0.62f);
    button(c, "Pause", {1, 1}, {-120, -120}, "lock");
    button(c, "Rewind", {1, 1}, {-300, -120}, "arrow_left", "REWIND");
    // Bottom centre: the speedometer.
    SceneObject& dial =
        image(c, "Dial", {0.5f, 0}, {0, 170}, {300, 300}, "circle", {0.1f, 0.1f, 0.1f, 0.8f})
            .object();
    auto& ring =
        image(dial, "Ring", {0.5f, 0.5f}, {0, 0}, {280, 280}, "circle", {0.2f, 0.7f, 1, 0.6f});
    ring.fillMethod = 3;
    ring.setFillAmount(0.4f);
    image(dial, "Needle", {0.5f, 0.5f}, {0, 60}, {16, 130}, "needle", {1, 0.3f, 0.1f, 1})
        .object()
        .transform()
        .setLocalEulerAngles({0, 0, 40});
    text(dial, "Speed", {0.5f, 0.5f}, {0, -70}, {200, 60}, "87", 56);
    text(dial, "Unit", {0.5f, 0.5f}, {0, -115}, {200, 30}, "km/h", 24);
    // The objective dialog, centred.
    SceneObject& dialog =
        image(c, "Objective", {0.5f, 0.5f}, {0, 0}, {900, 420}, "", {0.05f, 0.05f, 0.08f, 0.85f})
            .object();
    text(dialog, "Title", {0.5f, 1}, {0, -60}, {800, 70}, "LEVEL 1", 60);
    text(dialog, "Body", {0.5f, 0.5f}, {0, 20}, {800, 120},
         "Drive to the finish platform before the time runs out. Mind the ramp!", 36);
    button(dialog, "Ok", {0.5f, 0}, {0, 100}, "circle", "OK");
    text(c, "Time", {0.5f, 1}, {0, -60}, {300, 80}, "01:28", 64);
    text(c, "Coins", {1, 1}, {-400, -60}, {250, 60}, "1250", 44);
    image(c, "CoinIcon", {1, 1}, {-560, -60}, {60, 60}, "circle", {1, 0.85f, 0.2f, 1});
    engine.frame(1.0 / 60.0);  // one GUI frame: the draw-list data of the context is set up
  }
};

// Measures layout and draw-list building on the CPU; nothing here submits the list for rendering.
void BM_UiPassHud(benchmark::State& state) {
  Hud hud;
  // The list borrows shared data from the ImGui context, so the Hud must be built first. Being
  // declared later, the list is also destroyed first.
  ImDrawList list(ImGui::GetDrawListSharedData());
  for (auto _ : state) {
    // Empties the buffers but keeps their capacity, so later passes mostly reuse memory. It also
    // clears the clip and texture stacks, which is why both are pushed again on every pass.
    list._ResetForNewFrame();
    list.PushClipRectFullScreen();
    list.PushTextureID(ImGui::GetIO().Fonts->TexID);
    ui::drawCanvases(list, 1920, 1080, nullptr);
    // Keeps the compiler from dropping the work, whose result is otherwise unread inside the loop.
    benchmark::DoNotOptimize(list.VtxBuffer.Data);
  }
  state.counters["elements"] = hud.elements;
  // The list is reset at the start of each pass, so this is the vertex count of the last pass
  // alone, not a sum.
  state.counters["vertices"] = list.VtxBuffer.Size;
}
// Reported in microseconds: the 0.5 ms target reads as 500.
BENCHMARK(BM_UiPassHud)->Unit(benchmark::kMicrosecond);

// The time covers collecting the elements as well as the search, since both run in the loop.
void BM_UiHitTestHud(benchmark::State& state) {
  Hud hud;
  std::vector<ui::UiElement> list;
  for (auto _ : state) {
    ui::collectUi(hud.engine, {1920, 1080}, list);
    // The point is the gas pedal's position: 1920 - 180 = 1740 across, and 230. Moving the pedal
    // in Hud means moving this point too.
    benchmark::DoNotOptimize(ui::hitTest(list, {1740, 230}).controls.receiver);
  }
}
BENCHMARK(BM_UiHitTestHud)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
