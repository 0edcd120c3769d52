#pragma once
// Runs the game binary as a player would, capturing what it prints.
#include <string>
#include <vector>

namespace testing_support {

struct ProcessResult {
  int exitCode = -1;  // -1 when it did not exit normally
  std::string out;    // standard output
  std::string err;    // standard error
};

ProcessResult runGame(const std::vector<std::string>& args);

}  // namespace testing_support
