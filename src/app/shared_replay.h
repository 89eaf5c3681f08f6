#pragma once

#include <string>

#include "ui/brief_notice.h"

// What the start screen says of a replay code it cannot play: the line's head as the title
// ("REPLAY CODE IS DAMAGED"), the reason in its brackets under it.
BriefNotice::AtStart NoteOfRefusedCode(const std::string& error);

// What it says of a run it decoded but cannot play here (played with other designer data, or on
// a runner this game lacks): the reason is for the log, the player is told it is another version's.
BriefNotice::AtStart NoteOfUnplayableRun();
