/*
 * Places rectangles by anchors, pivot, position and size, and compares the screen pixels from
 * ui::screenRect with corners worked out by hand, y counting up from the bottom. Positions and
 * sizes are in units of a 1920 x 1080 reference, and the smaller of the width and height ratios
 * scales them to the screen. The screen size is global state, so each test sets it before making
 * its canvas.
 */
#include "platform/ui/layout.h"

#include <gtest/gtest.h>

#include "platform/engine/screen.h"
#include "platform/ui/ui_fixture.h"
#include "platform/ui/widgets.h"

namespace {

using ui_test::UiFixture;

class UiLayout : public UiFixture {};

// The 0.01 pixel tolerance absorbs the rounding that a scale such as 2/3 brings.
void expectRect(const ui::Rect& r, glm::vec2 min, glm::vec2 max) {
  EXPECT_NEAR(r.min.x, min.x, 0.01f);
  EXPECT_NEAR(r.min.y, min.y, 0.01f);
  EXPECT_NEAR(r.max.x, max.x, 0.01f);
  EXPECT_NEAR(r.max.y, max.y, 0.01f);
}

// position and size are in reference units; min and max are the expected corners in screen pixels.
struct LayoutCase {
  const char* name;
  glm::ivec2 screen;
  glm::vec2 anchorMin, anchorMax, pivot, position, size;
  glm::vec2 min, max;
};

// In "corner 1080p" the pivot lands at (1920 - 130, 130) and the rectangle reaches 200 left and up
// from it: (1590, 130) to (1790, 330). In "top strip" the scale is 2/3, so the width is 1280 - 60
// * 2/3 = 1240 around x = 640, giving 20 to 1260, and the height is 90 * 2/3 = 60, giving 660 to
// 720.
TEST_F(UiLayout, AnchoredRectanglesScaleWithTheScreenHeight) {
  const LayoutCase cases[] = {
      // A 200 px accelerator 130 px in from the bottom-right corner.
      {"corner 1080p",
       {1920, 1080},
       {1, 0},
       {1, 0},
       {1, 0},
       {-130, 130},
       {200, 200},
       {1590, 130},
       {1790, 330}},
      {"corner 720p",
       {1280, 720},
       {1, 0},
       {1, 0},
       {1, 0},
       {-130, 130},
       {200, 200},
       {1280 - 130 * 2 / 3.f - 200 * 2 / 3.f, 130 * 2 / 3.f},
       {1280 - 130 * 2 / 3.f, 330 * 2 / 3.f}},
      // A wider screen keeps the height's scale: the corner stays a corner.
      {"corner 21:9",
       {2520, 1080},
       {1, 0},
       {1, 0},
       {1, 0},
       {-130, 130},
       {200, 200},
       {2190, 130},
       {2390, 330}},
      {"centred",
       {1920, 1080},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {400, 100},
       {760, 490},
       {1160, 590}},
      // Stretched across the top, 20 px in from each side: the size adds to the anchors' span.
      {"top strip",
       {1280, 720},
       {0, 1},
       {1, 1},
       {0.5f, 1},
       {0, 0},
       {-60, 90},
       {20, 660},
       {1260, 720}},
      {"full stretch",
       {800, 600},
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {0, 0},
       {0, 0},
       {0, 0},
       {800, 600}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Screen::setSize(c.screen.x, c.screen.y);
    engine::SceneObject& canvas = makeCanvas();
    engine::SceneObject& o = engine->createObject("R", &canvas);
    auto& r = o.addComponent<ui::UiRect>();
    r.anchorMin = c.anchorMin;
    r.anchorMax = c.anchorMax;
    r.pivot = c.pivot;
    r.position = c.position;
    r.size = c.size;
    expectRect(ui::screenRect(o), c.min, c.max);
    // The canvas itself fills the screen whatever the scale.
    expectRect(ui::screenRect(canvas), {0, 0}, glm::vec2(c.screen));
    // The old canvas goes, and a frame runs, before the next row changes the screen size.
    engine->destroy(canvas);
    frames(1);
  }
}

TEST_F(UiLayout, ChildrenAnchorInTheirParentAndObjectsWithoutARectTakeTheParents) {
  engine::Screen::setSize(1280, 720);  // scale 2/3
  engine::SceneObject& canvas = makeCanvas();
  // At 2/3 the centre is (640, 360) and the size 400 x 200, hence (440, 260) to (840, 460). The
  // child's 60 x 30 becomes 40 x 20, hung from the corner (840, 460).
  engine::SceneObject& panel = makeRect(canvas, "Panel", {960, 540}, {600, 300});
  engine::SceneObject& child = engine->createObject("Child", &panel);
  auto& r = child.addComponent<ui::UiRect>();
  r.anchorMin = r.anchorMax = glm::vec2(1.f, 1.f);  // the panel's top-right corner
  r.pivot = glm::vec2(1.f, 1.f);
  r.size = {60, 30};
  engine::SceneObject& bare = engine->createObject("Bare", &panel);
  expectRect(ui::screenRect(panel), {440, 260}, {840, 460});
  expectRect(ui::screenRect(child), {800, 440}, {840, 460});
  expectRect(ui::screenRect(bare), {440, 260}, {840, 460});
  EXPECT_FLOAT_EQ(ui::canvasScale({1920, 1080}, {1280, 720}), 2.f / 3.f);
  EXPECT_FLOAT_EQ(ui::canvasScale({1920, 0}, {1280, 720}), 1.f);  // a bad reference: unscaled
  // Other shapes: the reference fits in both directions.
  EXPECT_FLOAT_EQ(ui::canvasScale({1920, 1080}, {1024, 768}), 1024.f / 1920.f);
  // The width ratio 0.375 is below the height ratio of about 1.19, so the width decides.
  EXPECT_FLOAT_EQ(ui::canvasScale({1920, 1080}, {720, 1280}), 720.f / 1920.f);
  EXPECT_FLOAT_EQ(ui::canvasScale({1920, 1080}, {2400, 1080}), 1.f);
}

}  // namespace
