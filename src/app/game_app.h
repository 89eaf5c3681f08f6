#pragma once

#include "app/command_line.h"

#include <functional>

namespace Engine {
class GlBackend;
}

// What a tool measuring the windowed game hooks into.
struct WindowHooks {
  std::function<void(const Engine::GlBackend&)> afterFrame;
  std::function<void()> beforeDraw;
  bool timeWithFinish = false;  // a frame's figure includes waiting for its drawing to finish
};

// Sets the game up as the command line asks and runs it; returns the process exit code.
int RunGame(const CommandLine& line, const WindowHooks& hooks = {});
