/*
 * Turns argv into an Options value and picks the folder used when no --data-dir is given. Flags
 * and a few options are bound straight to the caller's Options, while paths, the seed, the time
 * limit and the window size go through locals that are checked or copied after parsing. An early
 * exit can therefore leave Options partly filled, and the caller should use it only when no exit
 * code comes back.
 */
#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <string_view>

namespace game {

std::filesystem::path DefaultDataDir() {
#ifdef __EMSCRIPTEN__
  return "/persist";  // the page mounts the browser's storage there
#endif
  // A variable that is set but empty counts as unset; otherwise the folder would become a path
  // relative to the working directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "coachline";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "coachline";
  return std::filesystem::current_path() / "coachline-data";
}

// The outputs are written only once both halves are valid, so a refused text leaves the caller's
// sizes as they were.
bool ParseWindowSize(const std::string& text, int* width, int* height) {
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return false;
  auto number = [](std::string_view digits, int* out) {
    // Five digits keep v at 99999 or less, so the sum below can't overflow before the range test.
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
  // The split is at the first x: "1280x720x2" leaves "720x2" as the height, which fails on its
  // second x, and "x720" fails on an empty width.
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
  std::string dataDir, screenshot, record, replay;
  double seconds = 0;
  app.add_flag("--headless", out->headless, "Run without a window and without sound");
  app.add_option("--data-dir", dataDir, "Folder for settings, log and screenshots");
  // The option's handle is kept because it tells whether the user gave a value, which the 0 in
  // seconds can't.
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
  auto* recordOpt =
      app.add_option("--record", record, "Write the run's inputs to this file at quit");
  app.add_option("--replay", replay, "Play the inputs of a recorded run instead of the devices")
      ->check(CLI::ExistingFile)
      ->excludes(recordOpt);
  auto* benchmarkFlag = app.add_flag(
      "--benchmark", out->benchmark,
      "Run fixed 1/60 s frames unpaced after a warm-up and print their timings as JSON");
  // The upper bound also keeps the frame count small: a day of warm-up at 60 frames a second is
  // 5,184,000 frames.
  auto* warmUpOpt = app.add_option("--warm-up", out->warmUpSeconds,
                                   "Seconds of frames a benchmark runs before it measures (2)")
                        ->check(CLI::NonNegativeNumber)
                        ->check(CLI::Range(0.0, 86400.0))
                        ->needs(benchmarkFlag);
  std::string windowSize;
  app.add_option("--window-size", windowSize, "Window (or headless screen) size, WxH")
      ->check([](const std::string& v) {
        int w = 0, h = 0;
        return ParseWindowSize(v, &w, &h) ? std::string()
                                          : std::string("expected WxH, as 1280x720");
      });
  try {
    // Help and version requests arrive as exceptions derived from ParseError, so their handlers
    // must come before the general one or they would end as errors with status 2.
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
  // NaN passes the positive-number check (no comparison holds for it) and would never quit.
  if (*secondsOpt && std::isnan(seconds)) {
    std::cerr << "coachline: --seconds: Value nan is not a number\n\n" << app.help();
    return 2;
  }
  // NaN slips through the range checks too, and the benchmark could not round it to a number of
  // warm-up frames.
  if (*warmUpOpt && std::isnan(out->warmUpSeconds)) {
    std::cerr << "coachline: --warm-up: Value nan is not a number\n\n" << app.help();
    return 2;
  }
  if (!record.empty()) out->record = record;
  if (!replay.empty()) out->replay = replay;
  if (*secondsOpt) out->seconds = seconds;
  // The seed is read as text so that the full unsigned 64-bit range can be checked here. "12ab"
  // stops before the end, "-1" has no unsigned reading and 18446744073709551616 is out of range,
  // so each is refused; 0 is a valid seed, which is why the option is tested and not the value.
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
  // The result can be ignored because the option's check has already accepted this same text.
  // Without the option both sizes stay 0, the default.
  if (!windowSize.empty()) ParseWindowSize(windowSize, &out->windowWidth, &out->windowHeight);
  return std::nullopt;
}

}  // namespace game
