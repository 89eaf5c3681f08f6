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
struct Replay;

// What a tool measuring the windowed game hooks into.
struct WindowHooks {
  Engine::Function<void(const Engine::GlBackend&)> afterFrame;
  Engine::Function<void()> beforeDraw;
  bool timeWithFinish = false;  // a frame's figure includes waiting for its drawing to finish
};

// Sets the game up as the command line asks and runs it; returns the process exit code.
int RunGame(const CommandLine& line, const WindowHooks& hooks = {});

// Plays a replay again, from wherever it came (a file, a share code), in the window or, with
// --headless, printing its run line: the road from its seed, its runner worn, its taps and revives
// at their steps (see ReplayPlayback). Nothing is saved: the data folder is not even opened. One
// made with other designer data is refused with one line on stderr. Returns the exit code: 1 for
// a refusal, and headless also for a run that did not play as recorded.
int RunReplay(const Replay& replay, const CommandLine& line, const WindowHooks& hooks = {});

// Opens the player's saved data as the app does, once per world: the data folder (dataDir when
// given, else the per-user folder) held for this process, the writer that saves into it, the
// settings store and the quest save; their values stay in memory when there is no folder.
void OpenSettings(Engine::World& world, const std::string& dataDir);

// Readies a world for the game scene as the app does: the ads service it plays with, the fonts
// and the scene registered from the designer data. Loading the scene is left to the caller, which may add objects
// of its own first.
void PrepareGame(Engine::World& world, const Game::DesignerData& designerData);
