#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iostream>
#include <string_view>

namespace game {

std::filesystem::path DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "coachline";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "coachline";
  return std::filesystem::current_path() / "coachline-data";
}

bool ParseWindowSize(const std::string& text, int* width, int* height) {
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return false;
  auto number = [](std::string_view digits, int* out) {
    if (digits.empty() || digits.size() > 5) return false;
    int v = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') return false;
      v = v * 10 + (c - '0');
    }
    if (v < 1 || v > 16384) return false;
    *out = v;
    return true;
  };
  const std::string_view all(text);
  int w = 0, h = 0;
  if (!number(all.substr(0, x), &w) || !number(all.substr(x + 1), &h)) return false;
  *width = w;
  *height = h;
  return true;
}

std::optional<int> ParseCommandLine(int argc, char** argv, Options* out) {
  CLI::App app{"Coachline: a bus-driving game", "coachline"};
  app.set_version_flag("--version", std::string("coachline ") + COACHLINE_VERSION);
  std::string dataDir, screenshot;
  double seconds = 0;
  app.add_flag("--headless", out->headless, "Run without a window and without sound");
  app.add_option("--data-dir", dataDir, "Folder for settings, log and screenshots");
  auto* secondsOpt =
      app.add_option("--seconds", seconds, "Quit after this many seconds of frame time")
          ->check(CLI::PositiveNumber);
  app.add_option("--scene", out->scene,
                 "Start in this scene (after the start scene's consent gate)");
  app.add_flag("--autopilot", out->autopilot, "Let the bot play");
  app.add_flag("--print-settings", out->printSettings, "Print every stored key and exit");
  app.add_flag("--trace", out->trace, "Print engine events to standard error");
  app.add_option("--screenshot", screenshot, "Save a screenshot at quit (windowed)");
  std::string windowSize;
  app.add_option("--window-size", windowSize, "Window (or headless screen) size, WxH")
      ->check([](const std::string& v) {
        int w = 0, h = 0;
        return ParseWindowSize(v, &w, &h) ? std::string()
                                          : std::string("expected WxH, as 1280x720");
      });
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::cerr << "coachline: " << e.what() << "\n\n" << app.help();
    return 2;
  }
  if (!dataDir.empty()) out->dataDir = dataDir;
  if (!screenshot.empty()) out->screenshot = screenshot;
  if (*secondsOpt) out->seconds = seconds;
  if (!windowSize.empty()) ParseWindowSize(windowSize, &out->windowWidth, &out->windowHeight);
  return std::nullopt;
}

}  // namespace game
