#pragma once
// The game window: SDL2 with an OpenGL 3.3 core context (libepoxy), vsync, resizable, high DPI,
// fullscreen on F11. As an engine subsystem it pumps events at step 1 of the frame (handing each
// to the registered handlers), draws at step 4 and presents at the end of the frame.
//
// It owns the Dear ImGui context while open: the ImGui frame opens in render() (so behaviours'
// onGui panels draw into it) and is drawn over the scene in endOfFrame().
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/subsystem.h"
#include "platform/render/ui_font.h"  // render::uiFont()

union SDL_Event;
struct ImDrawList;

namespace render {

struct WindowOptions {
  int width = 1280;
  int height = 720;
  std::string title = "Coachline";
  bool vsync = true;
};

class Window : public engine::Subsystem {
 public:
  Window();
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // False (with a reason) when no display or no GL 3.3 context can be had.
  bool open(const WindowOptions& options, std::string* error);

  // Every SDL event of the frame goes to these, in order, before the game's step 1 work.
  using EventHandler = std::function<void(const SDL_Event&)>;
  void addEventHandler(EventHandler handler);
  // 2D passes drawn over the 3D scene each frame, in order (the UI canvases, then the platform
  // overlays): each gets the frame's background draw list (under the onGui panels, over the
  // scene) and the screen size in pixels. Draw-list units are drawable pixels.
  using DrawPass = std::function<void(ImDrawList& list, int width, int height)>;
  void addDrawPass(DrawPass pass);
  // The same, on the foreground draw list: over the onGui panels too (modal dialogs, ads).
  void addForegroundPass(DrawPass pass);

  // Saves what is on screen as PNG at `scale` x the screen size; false with a reason. Never
  // replaces a file or follows a symbolic link.
  bool saveScreenshot(const std::string& path, int scale, std::string* error);
  int width() const;  // drawable pixels
  int height() const;
  bool isOpen() const;
  void setFullscreen(bool on);  // also F11
  bool fullscreen() const;

  void beforeFrame(engine::Engine& engine) override;
  void render(engine::Engine& engine) override;
  void endOfFrame(engine::Engine& engine) override;

  static Window* current();  // the open window, if any

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace render
