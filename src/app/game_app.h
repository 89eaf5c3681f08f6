#pragma once

#include "app/command_line.h"

// Sets the game up as the command line asks and runs it; returns the process exit code.
int RunGame(const CommandLine& line);
