/*
 * Draws small scenes through a real render::Window and compares the saved pictures with colours
 * and places worked out in advance. The fixture opens the window and hands it to the engine as a
 * subsystem, so a test sets up objects or draw passes first, runs frames() to have them drawn, and
 * then calls shoot(), which saves a PNG and reads it back as a Picture. The last tests take no
 * picture and check events, the screen saver and the one-window rule instead.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <stb_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>
#include <memory>

#include "platform/engine/camera.h"
#include "platform/engine/screen.h"
#include "platform/render/lens_flare.h"
#include "platform/render/lighting.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_types.h"
#include "platform/render/sky_grid.h"
#include "platform/render/text3d.h"
#include "platform/render/ui_renderer.h"
#include "platform/render/view_math.h"
#include "platform/render/window.h"
#include "support/engine_fixture.h"

namespace fs = std::filesystem;

// Present in sanitizer builds only. Mesa's software GL leaks a little with every context, so
// these tests, which check pictures, leave leak checking to the headless render tests.
extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));

namespace {

// Pixels as readPng() leaves them: four bytes each, rows from the top down without padding. It
// stays empty when the file could not be read.
struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;
  // Nothing checks the range, so callers keep x and y inside the picture. In a 640 wide one, at(2,
  // 1) starts at byte (640 + 2) * 4 = 2568. The pointer is good only as long as the Picture lives.
  const unsigned char* at(int x, int y) const {
    return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];  // y = 0 is the top row
  }
};

Picture readPng(const fs::path& file) {
  Picture p;
  int n = 0;
  // The last argument asks for four channels whatever the file holds, which is what the stride in
  // at() counts on; n only receives the file's own count.
  unsigned char* data = stbi_load(file.c_str(), &p.width, &p.height, &n, 4);
  if (data) p.rgba.assign(data, data + static_cast<std::size_t>(p.width) * p.height * 4);
  stbi_image_free(data);
  return p;
}

// A real window on the display, or SDL's offscreen GL when there is none (so that this runs in
// plain test runs too); skipped where neither gives a GL 3.3 context.
class RenderWindow : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    render::registerTypes();
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // An empty variable counts as no display. A driver already chosen in the environment is
    // respected, and setDriver_ then stays false so that TearDown leaves it alone.
    if (!(display && *display) && !(wayland && *wayland) && !std::getenv("SDL_VIDEODRIVER")) {
      ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
      setDriver_ = true;
    }
    std::string error;
    // A weak symbol that nothing defines has a null address, so it has to be tested before the
    // call. It comes before the window is made so that the GL context's allocations fall in the
    // unchecked stretch.
    if (__lsan_disable) __lsan_disable();
    window = std::make_unique<render::Window>();
    // GTEST_SKIP returns from SetUp: the test body does not run, but TearDown still does.
    if (!window->open({640, 360, "Coachline test", false}, &error))
      GTEST_SKIP() << "no window here: " << error;
    engine->addSubsystem(window.get());
  }
  void TearDown() override {
    // The engine was given a raw pointer, so it has to let go of the window before reset()
    // destroys it. Leak checking comes back only once the window is gone.
    engine->removeSubsystem(window.get());
    window.reset();
    if (__lsan_enable) __lsan_enable();
    if (setDriver_) ::unsetenv("SDL_VIDEODRIVER");
  }

  engine::SceneObject& add(const char* name, glm::vec3 at) {
    engine::SceneObject& o = engine->createObject(name);
    o.transform().localPosition = at;
    return o;
  }

  // The size is kept apart from the transform's scale, which leaves the scale free for mirroring.
  // An "unlit" box shows its colour nearly as given, so tests can look for it in the picture; a
  // "standard" one is shaded by the sun. The renderer is returned for further settings.
  render::MeshRenderer& box(const char* name, glm::vec3 at, glm::vec3 size, glm::vec4 color,
                            const char* shader = "standard") {
    auto& r = add(name, at).addComponent<render::MeshRenderer>();
    r.size = size;
    r.color = color;
    r.shader = shader;
    return r;
  }

  // A day scene: camera at eye height looking along +Z, low sun, green ground, sky above.
  void dayScene() {
    add("Camera", {0, 2, -10}).addComponent<engine::Camera>();
    // Light travels along the object's +Z. Turning by +30 degrees about X tips that axis down to y
    // = -0.5, so the sun shines from above.
    add("Sun", {}).transform().localRotation = glm::quat(glm::radians(glm::vec3(30, -30, 0)));
    engine->find("Sun")->addComponent<render::Light>();
    add("Sky", {}).addComponent<render::Environment>();
    // One unit thick and centred at y = -0.5, so the ground's surface lies at y = 0.
    auto& ground = box("Ground", {0, -0.5f, 0}, {400, 1, 400}, {0.3f, 0.7f, 0.2f, 1});
    ground.texture = "grass";
    box("Marker", {4, 2, 5}, {2, 2, 2}, {1, 0, 0, 1}, "unlit");
  }

  // The number in the name goes up with each shot because saveScreenshot() refuses a file that
  // exists. A failed save is reported without ending the test, and the Picture may then be empty,
  // so check its size before reading pixels.
  Picture shoot(int scale = 1) {
    const fs::path file = dir / ("shot" + std::to_string(shots_++) + ".png");
    std::string error;
    EXPECT_TRUE(window->saveScreenshot(file.string(), scale, &error)) << error;
    return readPng(file);
  }

  std::unique_ptr<render::Window> window;
  bool setDriver_ = false;
  int shots_ = 0;
};

// Green is not looked at, so a pale sky such as (100, 180, 220) passes too.
bool bluish(const unsigned char* p) {
  return p[2] > p[0] + 30 && p[2] > 120;
}
bool greenish(const unsigned char* p) {
  return p[1] > p[0] + 15 && p[1] > p[2] + 15;
}
// Tight enough to pick out the unlit red marker and leave out the ground and the sky.
bool red(const unsigned char* p) {
  return p[0] > 200 && p[1] < 60 && p[2] < 60;
}

TEST_F(RenderWindow, DrawsSkyAboveGroundBelowAndTheWorldTheRightWayRound) {
  dayScene();
  frames(3);
  EXPECT_EQ(engine::Screen::width(), window->width());
  EXPECT_EQ(engine::Screen::height(), window->height());
  const Picture p = shoot();
  ASSERT_EQ(p.width, window->width());
  ASSERT_EQ(p.height, window->height());
  EXPECT_TRUE(bluish(p.at(p.width / 2, 2))) << "sky at the top";
  EXPECT_TRUE(greenish(p.at(p.width / 2, p.height - 3))) << "ground at the bottom";
  // The marker stands at +X: right of the middle, above the horizon line's foot.
  long sumX = 0, count = 0;
  // The mean column of the red pixels tells the side the marker is on. It must lie past 60% of the
  // width, column 384 of 640; a picture flipped left to right would put it in the other half.
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      if (red(p.at(x, y))) sumX += x, ++count;
  // Also keeps the division below from dividing by zero.
  ASSERT_GT(count, 100);
  EXPECT_GT(sumX / count, p.width / 2 + p.width / 10);
}

// Same-shaped boxes share a batch; on a software rasteriser a batch is placed in the world on
// the CPU and drawn at once. Each box must still stand where it is, in its own colour, and the
// mirrored ones (a batch of their own) must show their outer faces as the others do.
TEST_F(RenderWindow, BoxesOfOneShapeKeepTheirOwnPlaceColourAndFacing) {
  auto& cam = add("Camera", {0, 2, -10}).addComponent<engine::Camera>();
  add("Sun", {}).transform().localRotation = glm::quat(glm::radians(glm::vec3(30, -30, 0)));
  engine->find("Sun")->addComponent<render::Light>();
  add("Sky", {}).addComponent<render::Environment>();
  struct Placed {
    const char* name;
    glm::vec3 at;
    glm::vec4 color;
    const char* shader;
    // -1 mirrors the box through its transform, which turns the winding of its triangles round.
    float scaleX;
  };
  const glm::vec4 grey{0.7f, 0.7f, 0.7f, 1};
  const Placed boxes[] = {{"Red", {-3, 2, 0}, {1, 0, 0, 1}, "unlit", 1},
                          {"Blue", {0, 2, 0}, {0, 0, 1, 1}, "unlit", 1},
                          {"Green", {3, 2, 0}, {0, 1, 0, 1}, "unlit", 1},
                          {"Grey", {-1.5f, 4, 0}, grey, "standard", 1},
                          {"GreyToo", {-3.5f, 4, 0}, grey, "standard", 1},
                          {"Mirrored", {1.5f, 4, 0}, grey, "standard", -1},
                          {"MirroredToo", {3.5f, 4, 0}, grey, "standard", -1}};
  for (const Placed& b : boxes)
    box(b.name, b.at, {1, 1, 1}, b.color, b.shader).object().transform().localScale.x = b.scaleX;
  frames(3);
  const Picture p = shoot();
  ASSERT_GT(p.width, 0);
  const auto& t = cam.object().transform();
  // The camera's view built again with the picture's own aspect ratio, so that the test can work
  // out where a point in the world lands.
  const render::View v =
      render::cameraView(t.position(), t.rotation(), cam.fieldOfView, cam.nearClip, cam.farClip,
                         float(p.width) / float(p.height));
  // Finds the pixel at the middle of a box's front face, half a unit nearer the camera than its
  // centre. Dividing by w gives -1..1 on both axes; y is turned over because row 0 is the top. The
  // middle of the view, (0, 0), lands on (320, 180) in a 640 x 360 picture.
  auto pixel = [&](glm::vec3 at) {
    const glm::vec4 c = v.viewProjection * glm::vec4(at - glm::vec3(0, 0, 0.5f), 1);
    return p.at(int((c.x / c.w * 0.5f + 0.5f) * p.width),
                int((0.5f - c.y / c.w * 0.5f) * p.height));
  };
  for (int i = 0; i < 3; ++i) {
    const unsigned char* got = pixel(boxes[i].at);
    for (int c = 0; c < 3; ++c)
      EXPECT_NEAR(got[c], boxes[i].color[c] * 255, 16) << boxes[i].name << " channel " << c;
  }
  // Grey and Mirrored stand at x = -1.5 and 1.5 at the same height, so their front faces, turned
  // the same way to the sun, should be shaded alike. The floor of 60 rules out two faces that
  // match only by being black.
  const unsigned char* plain = pixel(boxes[3].at);
  const unsigned char* mirrored = pixel(boxes[5].at);
  EXPECT_GT(plain[0], 60) << "a lit grey front face";
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(mirrored[c], plain[c], 20) << "channel " << c;
}

// Nothing but sky, looking up towards the sun: every pixel as the whole formula shades it, within
// a few steps, and the disc's own rectangle puts the sun there.
TEST_F(RenderWindow, TheSkyLooksAsShadedPerPixelWithTheSunsDisc) {
  auto& cam = add("Camera", {0, 2, 0}).addComponent<engine::Camera>();
  // A negative turn about X tips the view up, here by 20 degrees. The sun stands about 24 degrees
  // up straight ahead, a little above the middle of the picture.
  cam.object().transform().localRotation = glm::quat(glm::radians(glm::vec3(-20, 0, 0)));
  const glm::vec3 travel = glm::normalize(glm::vec3(0.1f, -0.45f, -1));
  add("Sun", {}).transform().localRotation = glm::rotation(glm::vec3(0, 0, 1), travel);
  const auto& sun = engine->find("Sun")->addComponent<render::Light>();
  const auto& env = add("Sky", {}).addComponent<render::Environment>();
  frames(2);
  const Picture p = shoot();
  ASSERT_GT(p.width, 0);

  using render::linearColor;
  // The formula works on linear colours, so the settings are converted on the way in and the
  // result is gamma encoded before it is compared with the PNG's bytes.
  render::SkyLook look{linearColor(env.skyTopColor),
                       linearColor(env.skyHorizonColor),
                       linearColor(env.groundColor),
                       linearColor(env.fogColor),
                       true,
                       travel,
                       linearColor(sun.color) * sun.intensity};
  const auto& t = cam.object().transform();
  const render::View v =
      render::cameraView(t.position(), t.rotation(), cam.fieldOfView, cam.nearClip, cam.farClip,
                         float(p.width) / float(p.height));
  const glm::mat4 inv = glm::inverse(v.viewProjection);
  float worst = 0, sum = 0;
  int n = 0;
  // Every second column and row is enough: 57600 samples in a 640 x 360 picture.
  for (int y = 0; y < p.height; y += 2)
    for (int x = 0; x < p.width; x += 2) {
      // Takes the pixel's centre back to a point at depth 1. After the division by w, subtracting
      // the camera's position leaves the direction of sight that skyColor() needs.
      const glm::vec4 f =
          inv * glm::vec4((x + 0.5f) / p.width * 2 - 1, 1 - (y + 0.5f) / p.height * 2, 1, 1);
      const glm::vec3 want =
          render::gammaEncode(render::skyColor(look, glm::vec3(f) / f.w - v.position)) * 255.f;
      const unsigned char* got = p.at(x, y);
      const float e = std::max(
          {std::abs(got[0] - want.r), std::abs(got[1] - want.g), std::abs(got[2] - want.b)});
      worst = std::max(worst, e);
      sum += e;
      ++n;
    }
  EXPECT_LT(worst, 7.f);
  EXPECT_LT(sum / float(n), 1.f);
  // A w of 0 makes this a direction, so the camera's position drops out, as it should for a sun
  // infinitely far away. The light travels along travel, so the sun is seen towards -travel.
  const glm::vec4 c = v.viewProjection * glm::vec4(-travel, 0);
  const int sx = int((c.x / c.w * 0.5f + 0.5f) * p.width),
            sy = int((0.5f - c.y / c.w * 0.5f) * p.height);
  ASSERT_TRUE(sx > 0 && sx < p.width && sy > 0 && sy < p.height);
  const unsigned char* disc = p.at(sx, sy);
  EXPECT_GT(disc[0] + disc[1] + disc[2], 3 * 245) << "the sun's disc, nearly white";
}

TEST_F(RenderWindow, ScreenshotsScaleIncludeTheDrawPassesAndNeverOverwrite) {
  dayScene();
  int passes = 0, seenW = 0, seenH = 0;
  // The pass refers to locals of this test, so no frame may run once the body has ended.
  window->addDrawPass([&](ImDrawList& list, int w, int h) {
    ++passes;
    seenW = w;
    seenH = h;
    list.AddRectFilled(ImVec2(0, 0), ImVec2(40, 30), IM_COL32(255, 0, 255, 255));
  });
  frames(2);
  // One call a frame, counted before shoot() so that a screenshot cannot add to it.
  EXPECT_EQ(passes, 2);
  EXPECT_EQ(seenW, window->width());
  EXPECT_EQ(seenH, window->height());

  const Picture big = shoot(2);
  ASSERT_EQ(big.width, window->width() * 2);
  ASSERT_EQ(big.height, window->height() * 2);
  const unsigned char* corner = big.at(70, 50);  // inside the 80 x 60 scaled panel, top left
  EXPECT_GT(corner[0], 240);
  EXPECT_LT(corner[1], 20);
  EXPECT_GT(corner[2], 240);
  EXPECT_TRUE(bluish(big.at(big.width / 2, 90))) << "outside the panel, the sky";

  const fs::path taken = dir / "taken.png";
  std::ofstream(taken) << "mine";
  std::string error;
  EXPECT_FALSE(window->saveScreenshot(taken.string(), 1, &error));
  EXPECT_NE(error.find("already exists"), std::string::npos) << error;
  // A scale of 0 is refused before any file is made.
  EXPECT_FALSE(window->saveScreenshot((dir / "zero.png").string(), 0, &error));
  EXPECT_FALSE(fs::exists(dir / "zero.png"));
}

// The UI's own renderer: clip rectangles cut shapes (top-left origin, also when the screenshot
// is scaled), and a clear hides the scene and every shape before it but none after.
TEST_F(RenderWindow, UiShapesAreClippedAndAClearHidesOnlyWhatCameBefore) {
  dayScene();
  window->addDrawPass([](ImDrawList& list, int, int) {
    list.AddRectFilled(ImVec2(100, 100), ImVec2(200, 200), IM_COL32(255, 0, 255, 255));
  });
  window->addDrawPass([](ImDrawList& list, int w, int h) {
    render::addUiClear(list, IM_COL32(20, 40, 200, 255));
    list.PushClipRect(ImVec2(10, 10), ImVec2(50, 30));
    // Covers the whole window, but only the part from (10, 10) to (50, 30) may show.
    list.AddRectFilled(ImVec2(0, 0), ImVec2(float(w), float(h)), IM_COL32(255, 255, 0, 255));
    list.PopClipRect();
    list.AddRectFilled(ImVec2(300, 100), ImVec2(340, 140), IM_COL32(0, 255, 0, 128));
  });
  window->addForegroundPass([](ImDrawList& list, int, int) {
    list.AddRectFilled(ImVec2(400, 300), ImVec2(420, 320), IM_COL32(255, 0, 0, 255));
  });
  frames(2);
  for (int scale : {1, 2}) {
    SCOPED_TRACE(scale);
    const Picture p = shoot(scale);
    ASSERT_EQ(p.width, window->width() * scale);
    // Takes window coordinates, so the same points are checked at both scales.
    auto at = [&](int x, int y) { return p.at(x * scale, y * scale); };
    auto is = [](const unsigned char* px, int r, int g, int b) {
      return std::abs(px[0] - r) < 4 && std::abs(px[1] - g) < 4 && std::abs(px[2] - b) < 4;
    };
    EXPECT_TRUE(is(at(5, 5), 20, 40, 200)) << "the clear, not the sky";
    EXPECT_TRUE(is(at(150, 150), 20, 40, 200)) << "the shape before the clear is gone";
    EXPECT_TRUE(is(at(300, 300), 20, 40, 200)) << "nor is the scene drawn over it";
    EXPECT_TRUE(is(at(30, 20), 255, 255, 0)) << "inside the clip rectangle";
    EXPECT_TRUE(is(at(30, 40), 20, 40, 200)) << "below the clip rectangle";
    EXPECT_TRUE(is(at(60, 20), 20, 40, 200)) << "right of the clip rectangle";
    // Alpha 128 keeps 127/255 of the clear: red 20 * 0.498 = 10, green 128 + 40 * 0.498 = 148,
    // blue 200 * 0.498 = 100.
    EXPECT_TRUE(is(at(320, 120), 10, 148, 100)) << "half see-through green over the clear";
    EXPECT_TRUE(is(at(410, 310), 255, 0, 0)) << "the foreground, after the clear";
  }
}

// A menu's dimming over its backdrop, with what is drawn on it: the dimming over the whole screen
// tints the clear, a clipped one stays inside its clip, and shapes after them stay on top.
TEST_F(RenderWindow, ScreenWideShapesAfterAClearTintItAndTheRestDrawsOver) {
  dayScene();
  window->addDrawPass([](ImDrawList& list, int w, int h) {
    const ImVec2 screen{float(w), float(h)};
    render::addUiClear(list, IM_COL32(200, 100, 50, 255));
    list.AddRectFilled(ImVec2(0, 0), screen, IM_COL32(0, 0, 0, 140));
    list.AddRectFilled(ImVec2(-10, -10), ImVec2(screen.x + 10, screen.y + 10),
                       IM_COL32(0, 0, 255, 51));
    list.AddRectFilled(ImVec2(100, 100), ImVec2(140, 140), IM_COL32(0, 255, 0, 255));
    list.PushClipRect(ImVec2(0, 0), ImVec2(50, 50));
    // As large as the screen, but its clip is 50 x 50: taken for a tint, it would turn (60, 20)
    // white as well.
    list.AddRectFilled(ImVec2(0, 0), screen, IM_COL32(255, 255, 255, 255));
    list.PopClipRect();
    list.AddText(ImVec2(200, 200), IM_COL32(255, 255, 0, 255), "MMMM");
  });
  frames(2);
  for (int scale : {1, 2}) {
    SCOPED_TRACE(scale);
    const Picture p = shoot(scale);
    auto at = [&](int x, int y) { return p.at(x * scale, y * scale); };
    auto near = [](const unsigned char* px, float r, float g, float b) {
      return std::abs(px[0] - r) < 3 && std::abs(px[1] - g) < 3 && std::abs(px[2] - b) < 3;
    };
    // What the two tints let through: black at alpha 140 leaves 115/255, then blue at 51 leaves
    // 204/255 and adds 51 of its own. The clear (200, 100, 50) ends near (72, 36, 69).
    const float dim = 115.f / 255.f, blue = 204.f / 255.f;
    EXPECT_TRUE(near(at(300, 300), 200 * dim * blue, 100 * dim * blue, 50 * dim * blue + 51));
    EXPECT_TRUE(near(at(120, 120), 0, 255, 0)) << "drawn over the tint";
    EXPECT_TRUE(near(at(20, 20), 255, 255, 255)) << "inside its clip";
    EXPECT_TRUE(near(at(60, 20), 200 * dim * blue, 100 * dim * blue, 50 * dim * blue + 51));
    int yellow = 0;
    // The tint's red is only about 72, so a point with red above 200 and little blue belongs to
    // the text.
    for (int y = 200; y < 225; ++y)
      for (int x = 200; x < 260; ++x) yellow += at(x, y)[0] > 200 && at(x, y)[2] < 80;
    EXPECT_GT(yellow, 40) << "the text, over the tint";
  }
}

TEST_F(RenderWindow, AnEmptySceneIsAPlainBackdropAndEffectsDrawWithoutHarm) {
  frames(1);
  const Picture empty = shoot();
  ASSERT_GT(empty.width, 0);
  // Opposite corners must match in red, green and blue; alpha is left out.
  const unsigned char* a = empty.at(0, 0);
  const unsigned char* b = empty.at(empty.width - 1, empty.height - 1);
  EXPECT_TRUE(std::equal(a, a + 3, b));

  dayScene();
  auto& fx = add("Sparks", {0, 1, 0}).addComponent<render::ParticleSystem>();
  fx.looping = true;
  fx.rate = 200;
  add("Flare", {-2, 2, 0}).addComponent<render::LensFlare>();
  add("Sign", {0, 3, 5}).addComponent<render::Text3D>().text = "COACHLINE\nLevel 1";
  auto& glass = box("Glass", {0, 2, 0}, {3, 3, 0.2f}, {0.5f, 0.8f, 1, 0.4f});
  glass.transparent = true;
  // Two boxes on one spot, the second mirrored by a negative size instead of a negative scale.
  for (float s : {1.f, -1.f}) box("Mirrored", {-4, 2, 5}, {s, 1, 1}, {0, 0, 1, 1});
  frames(30);
  EXPECT_TRUE(fx.isPlaying());
  const Picture p = shoot();
  EXPECT_TRUE(bluish(p.at(p.width / 2, 2)));
}

TEST_F(RenderWindow, EventsReachTheHandlersAndClosingTheWindowQuits) {
  std::vector<Uint32> seen;
  window->addEventHandler([&](const SDL_Event& e) { seen.push_back(e.type); });
  // Gives an event type that SDL does not use itself, so finding it in seen proves that this very
  // event came through.
  const Uint32 mine = SDL_RegisterEvents(1);
  SDL_Event e{};
  e.type = mine;
  SDL_PushEvent(&e);
  frames(1);
  EXPECT_NE(std::find(seen.begin(), seen.end(), mine), seen.end());
  EXPECT_FALSE(engine->quitRequested());
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  frames(1);
  EXPECT_TRUE(engine->quitRequested());
  EXPECT_EQ(engine->exitCode(), 0);
}

TEST_F(RenderWindow, TheScreenStaysAwakeOnlyWhileTheGameAsks) {
  engine::Screen::setSleepTimeout(engine::Screen::kNeverSleep);
  frames(1);
  EXPECT_FALSE(SDL_IsScreenSaverEnabled());
  // Also puts the static setting back for whatever runs next in the process.
  engine::Screen::setSleepTimeout(engine::Screen::kSystemSetting);
  frames(1);
  EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

TEST_F(RenderWindow, OnlyOneWindowAtATime) {
  EXPECT_EQ(render::Window::current(), window.get());
  EXPECT_NE(render::uiFont(), nullptr);
  render::Window second;
  std::string error;
  // The refusal must come back as an error and leave current() pointing at the first window.
  EXPECT_FALSE(second.open({}, &error));
  EXPECT_EQ(error, "a window is already open");
  EXPECT_FALSE(second.isOpen());
  EXPECT_FALSE(window->open({}, &error)) << "opening twice";
  EXPECT_TRUE(window->isOpen()) << "the refusal leaves the open window alone";
  EXPECT_EQ(render::Window::current(), window.get());
}

}  // namespace
