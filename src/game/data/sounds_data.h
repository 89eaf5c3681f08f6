#pragma once

#include <string_view>
#include <vector>

#include "services/audio/sound.h"

namespace Game {

inline constexpr const char* SoundsFile = "sounds.json";

// The names the game plays; the sounds file must hold each of them.
inline constexpr std::string_view PlayedSoundNames[] = {"Music", "Tap",      "Turn1",  "Turn2",     "Turn3",   "Turn4",
                                                        "Turn5", "Collapse", "Losing", "TapButton", "Counting"};

// The sounds file's text, checked whole, then every clip rendered from its recipe; `file` is how
// complaints name it.
std::vector<Sound> ReadSounds(std::string_view text, std::string_view file);

}  // namespace Game
