#include "platform/render/window.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>
#include "platform/render/gl.h"

#include <algorithm>
#include <cfloat>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/screen.h"
#include "platform/render/driver_code.h"
#include "platform/render/png_file.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/ui_renderer.h"

namespace render {
namespace {

// Not owned. Set as the last step of a successful open and cleared by that window's destructor.
Window* gCurrent = nullptr;
constexpr int kMaxScreenshotScale = 8;

// SDL quietly falls back to an invisible window when there is no display; a player would see
// nothing, so that counts as no display unless asked for by name.
bool invisibleDriver() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return true;
  const bool invisible = std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  // With SDL_VIDEODRIVER=dummy in the environment the dummy driver is accepted; when SDL picked it
  // by itself it counts as no display.
  return invisible && !(asked && std::strcmp(asked, driver) == 0);
}

}  // namespace

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext gl = nullptr;
  ImGuiContext* imgui = nullptr;
  bool videoUp = false, sdlBackend = false, glBackend = false;
  bool frameOpen = false;
  // On a software rasteriser a frame's swap waits until the next frame's shadow pass is in: its
  // pixels are shaded meanwhile, while this thread steps the game.
  bool swapHeld = false;
  bool screenSaverOff = false;
  int width = 0, height = 0;
  std::vector<EventHandler> handlers;
  std::vector<DrawPass> passes;
  std::vector<DrawPass> foregroundPasses;
  std::unique_ptr<SceneRenderer> scene = std::make_unique<SceneRenderer>();
  std::unique_ptr<UiRenderer> ui = std::make_unique<UiRenderer>();

  // Screen gets at least 1 by 1, so that code dividing by its size never meets a zero; width and
  // height here keep what SDL reported.
  void refreshSize() {
    SDL_GL_GetDrawableSize(window, &width, &height);
    engine::Screen::setSize(std::max(width, 1), std::max(height, 1));
  }

  void swapHeldFrame() {
    if (!swapHeld) return;
    swapHeld = false;
    SDL_GL_SwapWindow(window);
  }

  // Calls SDL only when the wish changes. The starting value, false, agrees with the hint in open
  // that lets the screen saver run.
  void keepScreenAwake() {
    const bool never = engine::Screen::sleepTimeout() == engine::Screen::kNeverSleep;
    if (never && !screenSaverOff) SDL_DisableScreenSaver();
    if (!never && screenSaverOff) SDL_EnableScreenSaver();
    screenSaverOff = never;
  }

  void close() {
    if (imgui) {
      ImGui::SetCurrentContext(imgui);
      if (frameOpen) ImGui::EndFrame();
      frameOpen = false;
      if (glBackend) ImGui_ImplOpenGL3_Shutdown();
      if (sdlBackend) ImGui_ImplSDL2_Shutdown();
      forgetUiFonts(*ImGui::GetIO().Fonts);
      ImGui::DestroyContext(imgui);
      imgui = nullptr;
    }
    glBackend = sdlBackend = false;
    if (gl) SDL_GL_MakeCurrent(window, gl);
    scene.reset();  // their GL objects go while the context is still there
    ui.reset();
    if (gl) SDL_GL_DeleteContext(gl);
    if (window) SDL_DestroyWindow(window);
    gl = nullptr;
    window = nullptr;
    if (videoUp) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoUp = false;
  }
};

bool Window::open(const WindowOptions& options, std::string* error) {
  auto fail = [&](std::string why) {
    if (impl_) impl_->close();
    impl_.reset();
    if (error) *error = std::move(why);
    return false;
  };
  if (impl_ || gCurrent || options.width <= 0 || options.height <= 0) {
    // Refused before anything is touched: an open window stays as it is.
    if (error)
      *error = impl_ || gCurrent ? "a window is already open" : "the window size must be positive";
    return false;
  }
  impl_ = std::make_unique<Impl>();
  Impl& w = *impl_;

  // Whether the screen may sleep is the game's call (engine::Screen), not SDL's default.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    return fail(std::string("no display: ") + SDL_GetError());
  w.videoUp = true;
  if (invisibleDriver())
    return fail(
        "no display (DISPLAY and WAYLAND_DISPLAY are unset or unreachable); "
        "run with --headless, or under xvfb-run");

#ifdef __EMSCRIPTEN__
  // WebGL2 is OpenGL ES 3.0.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  w.window = SDL_CreateWindow(
      options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
      options.height,
      SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
  if (!w.window) return fail(std::string("cannot create the window: ") + SDL_GetError());
  w.gl = SDL_GL_CreateContext(w.window);
  if (!w.gl) return fail(std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
  SDL_GL_MakeCurrent(w.window, w.gl);
  markGraphicsDriverCode();
#ifndef __EMSCRIPTEN__
  if (epoxy_gl_version() < 33)
    return fail("OpenGL 3.3 is needed; the driver offers " +
                std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10));
#endif
  // Adaptive vsync where offered, else plain vsync; neither is fatal.
  if (options.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  if (!options.vsync) SDL_GL_SetSwapInterval(0);

  IMGUI_CHECKVERSION();
  w.imgui = ImGui::CreateContext();
  ImGui::SetCurrentContext(w.imgui);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no imgui.ini dropped in the working folder
  io.LogFilename = nullptr;
  ImGui::StyleColorsDark();
  addUiFonts(*io.Fonts);
  w.sdlBackend = ImGui_ImplSDL2_InitForOpenGL(w.window, w.gl);
  w.glBackend = w.sdlBackend && ImGui_ImplOpenGL3_Init(gl::kImguiGlslVersion);
  if (!w.glBackend) return fail("the ImGui SDL2 / OpenGL3 back-ends did not start");

  std::string why;
  if (!w.scene->init(&why)) return fail("the renderer did not start: " + why);
  if (!w.ui->init(&why)) return fail("the UI renderer did not start: " + why);
  w.refreshSize();
  w.keepScreenAwake();
  gCurrent = this;
  engine::log("Window open: " + std::to_string(w.width) + "x" + std::to_string(w.height) + ", " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return true;
}

Window::Window() = default;

Window::~Window() {
  // Runs before impl_ is destroyed, since the raw SDL and ImGui handles have no destructors of
  // their own.
  if (impl_) impl_->close();
  if (gCurrent == this) gCurrent = nullptr;
}

Window* Window::current() {
  return gCurrent;
}
bool Window::isOpen() const {
  return impl_ != nullptr;
}
int Window::width() const {
  return impl_ ? impl_->width : 0;
}
int Window::height() const {
  return impl_ ? impl_->height : 0;
}

void Window::addEventHandler(EventHandler handler) {
  // Handlers and passes live in Impl, so one added before open is dropped. Empty ones are dropped
  // too, because the frame loop calls each without checking.
  if (impl_ && handler) impl_->handlers.push_back(std::move(handler));
}

void Window::addDrawPass(DrawPass pass) {
  if (impl_ && pass) impl_->passes.push_back(std::move(pass));
}

void Window::addForegroundPass(DrawPass pass) {
  if (impl_ && pass) impl_->foregroundPasses.push_back(std::move(pass));
}

bool Window::fullscreen() const {
  // The desktop fullscreen flag consists of more than one bit and shares one with ordinary
  // fullscreen, so the whole mask has to match.
  return impl_ && (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
                      SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void Window::setFullscreen(bool on) {
  if (!impl_) return;
  if (SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    engine::log(std::string("Fullscreen switch failed: ") + SDL_GetError());
  // Read at once rather than waiting for the size event, so the next frame already has the new
  // size. After a failed switch this just reads the old size again.
  impl_->refreshSize();
}

// Drains SDL's queue. ImGui, the window and then every handler see each event, apart from the
// presses kept from ImGui.
void Window::beforeFrame(engine::Engine& engine) {
  if (!impl_) return;
  Impl& w = *impl_;
  ImGui::SetCurrentContext(w.imgui);
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // Presses reach the panels through the UI's pointers, which give overlays the first say; if
    // ImGui saw them too, a panel button would click under a modal dialog.
    const bool press = e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP ||
                       e.type == SDL_FINGERDOWN || e.type == SDL_FINGERUP;
    if (!press) ImGui_ImplSDL2_ProcessEvent(&e);
    // Only asks for the end; the remaining events are still handled.
    if (e.type == SDL_QUIT) engine.requestQuit(0);
    if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                      e.window.event == SDL_WINDOWEVENT_RESIZED))
      w.refreshSize();
    // Key repeats are ignored, or holding F11 would keep switching back and forth.
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat)
      setFullscreen(!fullscreen());
    // By index: a handler may add another.
    for (std::size_t i = 0; i < w.handlers.size(); ++i) w.handlers[i](e);
  }
  // After the events, so a timeout changed by a handler takes effect in this frame.
  w.keepScreenAwake();
}

void Window::render(engine::Engine& engine) {
  if (!impl_) return;
  Impl& w = *impl_;
  ImGui::SetCurrentContext(w.imgui);
  if (w.frameOpen) ImGui::EndFrame();  // a frame whose end never came
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  // The back-end also polls the mouse buttons; panel buttons get their presses from the UI's
  // pointers alone, which give overlays the first say and click once.
  for (bool& down : ImGui::GetIO().MouseDown) down = false;
  // Draw lists in drawable pixels, whatever the desktop's scaling.
  ImGuiIO& io = ImGui::GetIO();
  // Two frames in the same clock tick (a browser's virtual time) would trip ImGui's assert.
  if (!(io.DeltaTime > 0.f)) io.DeltaTime = 1.f / 60.f;
  int winW = 0, winH = 0;
  SDL_GetWindowSize(w.window, &winW, &winH);
  if (winW > 0 && winH > 0 && io.MousePos.x > -FLT_MAX) {
    io.MousePos.x *= static_cast<float>(w.width) / static_cast<float>(winW);
    io.MousePos.y *= static_cast<float>(w.height) / static_cast<float>(winH);
  }
  io.DisplaySize = ImVec2(static_cast<float>(w.width), static_cast<float>(w.height));
  io.DisplayFramebufferScale = ImVec2(1.f, 1.f);
  ImGui::NewFrame();
  w.frameOpen = true;

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  w.scene->draw(&engine, w.width, w.height, [&w] { w.swapHeldFrame(); });
  ImDrawList& list = *ImGui::GetBackgroundDrawList();
  for (std::size_t i = 0; i < w.passes.size(); ++i) w.passes[i](list, w.width, w.height);
  ImDrawList& top = *ImGui::GetForegroundDrawList();
  for (std::size_t i = 0; i < w.foregroundPasses.size(); ++i)
    w.foregroundPasses[i](top, w.width, w.height);
}

void Window::endOfFrame(engine::Engine&) {
  if (!impl_) return;
  Impl& w = *impl_;
  w.swapHeldFrame();  // a frame that drew no scene
  if (!w.frameOpen) return;
  ImGui::SetCurrentContext(w.imgui);
  ImGui::Render();
  w.frameOpen = false;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, w.width, w.height);
  w.ui->draw(*ImGui::GetDrawData(), 1.f);
  if (gl::softwareRasteriser()) {
    glFlush();  // the rasteriser's threads start on the rest of the frame now
    w.swapHeld = true;
  } else {
    SDL_GL_SwapWindow(w.window);
  }
}

bool Window::saveScreenshot(const std::string& path, int scale, std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  if (!impl_) return fail("no window is open");
  if (scale < 1 || scale > kMaxScreenshotScale)
    return fail("the screenshot scale must be 1 to " + std::to_string(kMaxScreenshotScale));
  Impl& w = *impl_;
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
  const int width = w.width * scale, height = w.height * scale;
  if (width <= 0 || height <= 0 || width > maxSize || height > maxSize)
    return fail("a " + std::to_string(width) + "x" + std::to_string(height) +
                " screenshot is more than the GL driver allows");

  GLuint fbo = 0, color = 0, depth = 0;
  glGenFramebuffers(1, &fbo);
  glGenRenderbuffers(1, &color);
  glGenRenderbuffers(1, &depth);
  glBindRenderbuffer(GL_RENDERBUFFER, color);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

  std::vector<std::uint8_t> pixels;
  if (complete) {
    ImGui::SetCurrentContext(w.imgui);  // 3D text takes its glyphs from the window's atlas
    w.scene->draw(engine::Engine::currentOrNull(), width, height);
    // The 2D layer of the last finished frame, scaled up with everything else.
    if (ImDrawData* dd = ImGui::GetDrawData(); dd && dd->Valid && !w.frameOpen) {
      w.ui->draw(*dd, static_cast<float>(scale));
    }
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteRenderbuffers(1, &color);
  glDeleteRenderbuffers(1, &depth);
  glDeleteFramebuffers(1, &fbo);
  glViewport(0, 0, w.width, w.height);
  if (!complete) return fail("the offscreen framebuffer is incomplete");
  // The picture is opaque, whatever alpha the blending left behind.
  for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  flipRows(pixels, width, height);
  return writeNewPng(path, width, height, pixels, error);
}

}  // namespace render
