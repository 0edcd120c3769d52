/*
 * Parses the command line and runs the game unless parsing returns an exit code.
 */
#include "app/command_line.h"
#include "app/run_game.h"

int main(int argc, char** argv) {
  game::Options options;
  if (auto code = game::ParseCommandLine(argc, argv, &options)) return *code;
  return game::RunGame(options);
}
