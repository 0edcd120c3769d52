#pragma once
// The command line every mode takes.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace game {

struct Options {
  bool headless = false;
  std::filesystem::path dataDir;  // empty: the default under the XDG data folder
  std::optional<double> seconds;  // quit after this much frame time
  std::string scene;              // start here instead of the splash, after the start scene
  bool autopilot = false;
  std::optional<std::uint64_t> monkey;  // the monkey player's seed
  bool printSettings = false;
  bool summary = false;      // print what the run went through at its end
  bool untilResult = false;  // end the run a little after the first level result
  bool trace = false;
  std::filesystem::path screenshot;  // windowed: saved at quit
  std::filesystem::path record;      // the run's inputs, written at quit
  std::filesystem::path replay;      // inputs to play instead of the devices and the bot
  bool benchmark = false;            // fixed frames as fast as they go; one JSON line at quit
  double warmUpSeconds = 2.0;        // of frames a benchmark runs before it measures
  int windowWidth = 0;               // --window-size WxH; 0: the default size
  int windowHeight = 0;
};

// "1280x720" as two positive sizes of at most 16384; false for anything else.
bool ParseWindowSize(const std::string& text, int* width, int* height);

// Parses argv. Returns an exit code to leave with at once (0 after --help or --version, 2 after
// an unknown option or a bad value, with the usage printed), or nothing to go on.
std::optional<int> ParseCommandLine(int argc, char** argv, Options* out);

std::filesystem::path DefaultDataDir();

}  // namespace game
