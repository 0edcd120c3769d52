#include "platform/ui/draw_ui.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>
#include <memory>

#include "platform/consent/terms_dialog.h"
#include "platform/engine/log.h"
#include "platform/render/ui_renderer.h"
#include "platform/ui/draw_geometry.h"
#include "platform/ui/install.h"
#include "platform/ui/layout.h"
#include "platform/ui/pictures.h"
#include "platform/ui/pointers.h"
#include "platform/ui/ui_fixture.h"
#include "platform/ui/widgets.h"

namespace {

struct Bounds {
  ImVec2 min{1e9f, 1e9f}, max{-1e9f, -1e9f};
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
};

// Draws the UI passes into a list of its own, as the window's pass would, and reads it back.
class UiDraw : public ui_test::UiFixture {
 protected:
  UiDraw() : runtime(ui::installUi(nullptr, *engine)), canvas(makeCanvas()) {
    frames(1);  // one GUI frame: the context's shared draw data is set up
  }
  ~UiDraw() override {
    list.reset();
    runtime.reset();
  }

  void drawCanvases() {
    newList();
    ui::drawCanvases(*list, 1920, 1080, nullptr);
  }
  void drawOverlays() {
    newList();
    ui::drawOverlays(*list, 1920, 1080, nullptr);
  }
  void newList() {
    list = std::make_unique<ImDrawList>(ImGui::GetDrawListSharedData());
    list->_ResetForNewFrame();
    list->PushClipRectFullScreen();
    list->PushTextureID(ImGui::GetIO().Fonts->TexID);
  }
  Bounds bounds(int fromVertex = 0) const {
    Bounds b;
    for (int i = fromVertex; i < list->VtxBuffer.Size; ++i) {
      const ImVec2 p = list->VtxBuffer[i].pos;
      b.min = ImVec2(std::min(b.min.x, p.x), std::min(b.min.y, p.y));
      b.max = ImVec2(std::max(b.max.x, p.x), std::max(b.max.y, p.y));
    }
    return b;
  }
  // A 200 x 100 panel at (500, 500): in list coordinates x 400..600, y 530..630.
  ui::Image& panel() {
    return *makePanel(canvas, "Panel", {500, 500}, {200, 100}).getComponent<ui::Image>();
  }

  std::unique_ptr<ui::UiRuntime> runtime;
  engine::SceneObject& canvas;
  std::unique_ptr<ImDrawList> list;
};

constexpr float kFringe = 1.f;  // anti-aliasing reaches about a pixel past a shape

TEST_F(UiDraw, ShownCanvasesOnly) {
  panel();
  drawCanvases();
  EXPECT_GT(list->VtxBuffer.Size, 0);
  canvas.setShown(false);
  drawCanvases();
  EXPECT_EQ(list->VtxBuffer.Size, 0);
}

TEST_F(UiDraw, FillsCutTheShapeFromTheirOrigin) {
  ui::Image& img = panel();
  img.setFillAmount(0.25f);
  struct Case {
    int method;
    Bounds expect;
  } cases[] = {
      {1, {{400, 530}, {450, 630}}},  // horizontal: the left quarter
      {2, {{400, 605}, {600, 630}}},  // vertical: the bottom quarter (list y grows downwards)
      {3, {{500, 530}, {600, 580}}},  // radial, clockwise from the top: the top-right quarter
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    img.fillMethod = c.method;
    drawCanvases();
    const Bounds b = bounds();
    EXPECT_NEAR(b.min.x, c.expect.min.x, kFringe);
    EXPECT_NEAR(b.min.y, c.expect.min.y, kFringe);
    EXPECT_NEAR(b.max.x, c.expect.max.x, kFringe);
    EXPECT_NEAR(b.max.y, c.expect.max.y, kFringe);
  }
  img.setFillAmount(0.75f);  // radial past half: the whole right and the bottom-left
  drawCanvases();
  Bounds b = bounds();
  EXPECT_NEAR(b.min.x, 400, kFringe);
  EXPECT_NEAR(b.min.y, 530, kFringe);
  for (int i = 0; i < list->VtxBuffer.Size; ++i) {  // nothing in the top-left quarter
    const ImVec2 p = list->VtxBuffer[i].pos;
    EXPECT_FALSE(p.x < 500 - kFringe && p.y < 580 - kFringe) << p.x << "," << p.y;
  }
  img.setFillAmount(0.f);
  drawCanvases();
  EXPECT_EQ(list->VtxBuffer.Size, 0);
}

TEST_F(UiDraw, ElementsTurnAndScaleAboutTheirPivot) {
  ui::Image& img = panel();
  img.object().transform().setLocalEulerAngles({0, 0, 90});
  drawCanvases();
  Bounds b = bounds();
  EXPECT_NEAR(b.width(), 100, 2 * kFringe);
  EXPECT_NEAR(b.height(), 200, 2 * kFringe);
  EXPECT_NEAR((b.min.x + b.max.x) * 0.5f, 500, kFringe);
  img.object().transform().setLocalEulerAngles({0, 0, 0});
  img.object().transform().localScale = {0.5f, 2.f, 1.f};
  // Pivot at its bottom-left corner: the panel now spans x 500..700, y 500..600, and scales
  // about (500, 500).
  img.object().getComponent<ui::UiRect>()->pivot = {0.f, 0.f};
  drawCanvases();
  b = bounds();
  EXPECT_NEAR(b.min.x, 500, kFringe);
  EXPECT_NEAR(b.max.x, 600, kFringe);
  EXPECT_NEAR(b.max.y, 1080 - 500, kFringe);
  EXPECT_NEAR(b.height(), 200, 2 * kFringe);
}

// Turns are counter-clockwise on the screen: an arrow turned by A degrees points A degrees up from
// the right (the HUD's guide arrow relies on it).
TEST_F(UiDraw, ATurnedArrowPointsCounterClockwiseFromTheRight) {
  ui::Image& img = *makePanel(canvas, "Arrow", {500, 500}, {100, 100}).getComponent<ui::Image>();
  img.picture = "arrow_right";
  for (const float angle : {0.f, 58.f, 90.f, 180.f, 270.f}) {
    img.object().transform().setLocalEulerAngles({0, 0, angle});
    drawCanvases();
    // The triangle's base is its heavy end: the mean of its corners lies away from the tip.
    glm::vec2 mean(0.f);
    for (int i = 0; i < list->VtxBuffer.Size; ++i)
      mean +=
          glm::vec2(list->VtxBuffer[i].pos.x - 500.f, 1080.f - list->VtxBuffer[i].pos.y - 500.f);
    const glm::vec2 tip = -mean;
    const float seen = std::fmod(glm::degrees(std::atan2(tip.y, tip.x)) + 360.f, 360.f);
    EXPECT_NEAR(std::fmod(seen - angle + 540.f, 360.f) - 180.f, 0.f, 8.f)
        << angle << " drawn at " << seen;
  }
}

// A plain opaque panel over the whole screen becomes a clear of the screen, which the renderer
// does far more cheaply than a blended quad; any panel that lets something show through stays
// a shape.
TEST_F(UiDraw, OnlyAnOpaquePlainFullScreenPanelBecomesAClear) {
  engine::SceneObject& back = makePanel(canvas, "Back", {960, 540}, {1920, 1080});
  ui::Image& img = *back.getComponent<ui::Image>();
  struct Case {
    const char* what;
    glm::vec4 color;
    float corner;
    const char* picture;
    glm::vec2 size;
    bool clear;
  } cases[] = {
      {"opaque, plain, whole screen", {0.2f, 0.4f, 0.8f, 1}, 0, "", {1920, 1080}, true},
      {"larger than the screen", {0.2f, 0.4f, 0.8f, 1}, 0, "", {2400, 1300}, true},
      {"see-through", {0.2f, 0.4f, 0.8f, 0.9f}, 0, "", {1920, 1080}, false},
      {"rounded corners", {0.2f, 0.4f, 0.8f, 1}, 12, "", {1920, 1080}, false},
      {"a picture", {0.2f, 0.4f, 0.8f, 1}, 0, "circle", {1920, 1080}, false},
      {"a pixel short", {0.2f, 0.4f, 0.8f, 1}, 0, "", {1919, 1080}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    img.color = c.color;
    img.cornerRadius = c.corner;
    img.picture = c.picture;
    back.getComponent<ui::UiRect>()->size = c.size;
    drawCanvases();
    int clears = 0;
    for (const ImDrawCmd& cmd : list->CmdBuffer)
      if (cmd.UserCallback == render::uiClearCallback) {
        ++clears;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(cmd.UserCallbackData),
                  ui::detail::toColor(c.color));
      }
    EXPECT_EQ(clears, c.clear ? 1 : 0);
    EXPECT_EQ(list->VtxBuffer.Size == 0, c.clear);
  }
  // Turned, it no longer covers the screen.
  img.color = {0.2f, 0.4f, 0.8f, 1};
  img.cornerRadius = 0;
  img.picture = "";
  back.getComponent<ui::UiRect>()->size = {1920, 1080};
  back.transform().setLocalEulerAngles({0, 0, 10});
  drawCanvases();
  EXPECT_GT(list->VtxBuffer.Size, 0);
}

// What no one can see costs a software rasteriser all the same, so it is not drawn: fully
// see-through panels and texts, and panels wholly off the screen. A sliver on the screen is.
TEST_F(UiDraw, UnseenElementsAreNotDrawn) {
  ui::Image& img = panel();
  auto& label = makeRect(canvas, "Label", {500, 800}, {300, 60}).addComponent<ui::Text>();
  label.text = "Hello";
  label.fontSize = 40;
  struct Case {
    const char* what;
    float imageAlpha, textAlpha;
    glm::vec2 at;  // the panel's centre; 200 x 100
    bool image, text;
  } cases[] = {
      {"both seen", 1, 1, {500, 500}, true, true},
      {"see-through panel", 0, 1, {500, 500}, false, true},
      {"see-through text", 1, 0, {500, 500}, true, false},
      {"rounds to no alpha", 0.4f / 255.f, 1, {500, 500}, false, true},
      {"left of the screen", 1, 1, {-130, 500}, false, true},
      {"above the screen", 1, 1, {500, 1200}, false, true},
      {"right of the screen", 1, 1, {2050, 500}, false, true},
      {"a sliver on the screen", 1, 1, {-95, 500}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    img.color.a = c.imageAlpha;
    label.color.a = c.textAlpha;
    img.object().getComponent<ui::UiRect>()->position = c.at;
    drawCanvases();
    const int total = list->VtxBuffer.Size;
    label.object().setShown(false);
    drawCanvases();
    const int imageOnly = list->VtxBuffer.Size;
    label.object().setShown(true);
    EXPECT_EQ(imageOnly > 0, c.image);
    EXPECT_EQ(total > imageOnly, c.text);
  }
}

TEST_F(UiDraw, AHeldButtonIsDrawnDarker) {
  engine::SceneObject& button = makeButton(canvas, "Play", {500, 500}, {200, 100});
  drawCanvases();
  const ImU32 normal = list->VtxBuffer[0].col;
  ui::hold(button, 1);
  drawCanvases();
  const ImU32 held = list->VtxBuffer[0].col;
  EXPECT_LT(held & 0xFF, normal & 0xFF);  // red channel
  ui::releaseHold(1);
  drawCanvases();
  EXPECT_EQ(list->VtxBuffer[0].col, normal);
}

TEST_F(UiDraw, EveryNamedPictureDrawsAndAnUnknownOneIsLoggedOnce) {
  ui::Image& img = panel();
  for (const char* name : {"circle", "wheel", "arrow_left", "arrow_right", "pedal", "lock",
                           "needle", "fuel", "flame", "heart"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(ui::detail::knownPicture(name));
    img.picture = name;
    drawCanvases();
    const Bounds b = bounds();
    EXPECT_GT(list->VtxBuffer.Size, 3);
    EXPECT_GE(b.min.x, 400 - 4 * kFringe);  // inside its rectangle
    EXPECT_LE(b.max.x, 600 + 4 * kFringe);
    EXPECT_GE(b.min.y, 530 - 4 * kFringe);
    EXPECT_LE(b.max.y, 630 + 4 * kFringe);
  }
  engine::LogCapture log;
  img.picture = "unicorn";
  drawCanvases();
  drawCanvases();
  EXPECT_EQ(
      log.count("ui: Image on /Canvas/Panel: unknown picture \"unicorn\"; drawn as a plain panel"),
      1);
  EXPECT_GT(list->VtxBuffer.Size, 3);
}

TEST_F(UiDraw, TextWrapsInItsRectangleAndAligns) {
  engine::SceneObject& o = makeRect(canvas, "Label", {500, 500}, {300, 400});
  auto& text = o.addComponent<ui::Text>();
  text.text = "One two three four five six seven eight nine ten";
  text.fontSize = 40.f;
  text.alignment = 0;
  drawCanvases();
  Bounds b = bounds();
  EXPECT_GE(b.min.x, 350 - kFringe);  // the rectangle's left edge
  EXPECT_LE(b.max.x, 650 + kFringe);
  EXPECT_GT(b.height(), 3 * 40.f);  // several lines
  EXPECT_LT(b.height(), 400.f);
  text.alignment = 2;
  drawCanvases();
  EXPECT_NEAR(bounds().max.x, 650, 4.f);
}

TEST_F(UiDraw, OverlaysDrawOnlyWhatIsUp) {
  drawOverlays();
  EXPECT_EQ(list->VtxBuffer.Size, 0);
  consent::showTermsDialog("https://t", "https://p", nullptr);
  drawOverlays();
  const Bounds b = bounds();
  EXPECT_NEAR(b.width(), 1920, 2 * kFringe);  // the dimmed screen behind the panel
  EXPECT_GT(list->VtxBuffer.Size, 100);       // and the panel's texts
}

}  // namespace
