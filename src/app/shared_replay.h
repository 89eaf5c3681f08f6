#pragma once

#include <string>

#include "replay/replay.h"
#include "ui/brief_notice.h"

namespace Engine {
class World;
}

// What the start screen says of a replay code it cannot play: the line's head as the title
// ("REPLAY CODE IS DAMAGED"), the reason in its brackets under it.
BriefNotice::AtStart NoteOfRefusedCode(const std::string& error);

// Plays a run from a shared link before the start screen. A stand-in until the recorder's
// playback is wired in here: it says that the run is not played, and the game goes on as usual.
void PlaySharedReplay(Engine::World& world, const Replay& replay);
