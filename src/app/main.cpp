/*
 * Parses the arguments into a CommandLine and hands it to RunGame, whose result becomes the exit
 * code; arguments that do not parse exit with 2.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_app.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  std::optional<CommandLine> line = CommandLine::Parse(args, error);
  if (!line) {
    std::fprintf(stderr, "cornerline: %s\n%s", error.c_str(), CommandLine::Usage().c_str());
    return 2;
  }
  if (line->help) {
    std::fputs(CommandLine::Usage().c_str(), stdout);
    return 0;
  }
  return RunGame(*line);
}
