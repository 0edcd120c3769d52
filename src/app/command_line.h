#pragma once
// The command line every mode takes.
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
  bool printSettings = false;
  bool trace = false;
  std::filesystem::path screenshot;  // windowed: saved at quit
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
