#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdlib>
#include <iostream>

namespace game {

std::filesystem::path DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "coachline";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "coachline";
  return std::filesystem::current_path() / "coachline-data";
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
  auto* autopilotFlag = app.add_flag("--autopilot", out->autopilot, "Let the bot play");
  std::string monkeySeed;
  auto* monkeyOpt = app.add_option("--monkey", monkeySeed,
                                   "Let a random player with this seed play (a stuck game exits 3)")
                        ->excludes(autopilotFlag);
  app.add_flag("--print-settings", out->printSettings, "Print every stored key and exit");
  app.add_flag("--summary", out->summary,
               "At quit, print the scenes visited, the level results and the times");
  app.add_flag("--until-result", out->untilResult, "Quit soon after the first level result");
  app.add_flag("--trace", out->trace, "Print engine events to standard error");
  app.add_option("--screenshot", screenshot, "Save a screenshot at quit (windowed)");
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
  if (*monkeyOpt) {
    std::uint64_t seed = 0;
    const char* end = monkeySeed.data() + monkeySeed.size();
    const auto [ptr, ec] = std::from_chars(monkeySeed.data(), end, seed);
    if (monkeySeed.empty() || ec != std::errc() || ptr != end) {
      std::cerr << "coachline: --monkey: \"" << monkeySeed
                << "\" is not a whole number from 0 to 2^64-1\n\n"
                << app.help();
      return 2;
    }
    out->monkey = seed;
  }
  return std::nullopt;
}

}  // namespace game
