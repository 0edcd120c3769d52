#pragma once
#include "app/command_line.h"

namespace game {

// Runs the game with these options until it quits; returns the process exit code.
int RunGame(const Options& options);

}  // namespace game
