#pragma once

#include "app/command_line.h"
#include "platform/function.h"

#include <string>

namespace Engine {
class GlBackend;
class World;
}
namespace Game {
struct DesignerData;
}

// What a tool measuring the windowed game hooks into.
struct WindowHooks {
  Engine::Function<void(const Engine::GlBackend&)> afterFrame;
  Engine::Function<void()> beforeDraw;
  bool timeWithFinish = false;  // a frame's figure includes waiting for its drawing to finish
};

// Sets the game up as the command line asks and runs it; returns the process exit code.
int RunGame(const CommandLine& line, const WindowHooks& hooks = {});

// Opens the player's saved data as the app does, once per world: the data folder (dataDir when
// given, else the per-user folder) held for this process, the writer that saves into it, the
// settings store and the quest save; their values stay in memory when there is no folder.
void OpenSettings(Engine::World& world, const std::string& dataDir);

// Readies a world for the game scene as the app does: the ads service it plays with, the fonts
// and the scene registered from the designer data. Loading the scene is left to the caller, which may add objects
// of its own first.
void PrepareGame(Engine::World& world, const Game::DesignerData& designerData);
