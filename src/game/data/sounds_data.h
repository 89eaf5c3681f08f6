#pragma once

#include <string_view>
#include <vector>

#include "services/audio/sound.h"

namespace Game {

inline constexpr const char* SoundsFile = "sounds.json";

// The names the game plays; the sounds file must hold each of them.
inline constexpr std::string_view PlayedSoundNames[] = {"Music", "Tap",      "Turn1",  "Turn2",     "Turn3",   "Turn4",
                                                        "Turn5", "Collapse", "Losing", "TapButton", "Counting"};

// When the looping clips (the music) are made. Rendered before the game starts, the music is heard
// from the first frame on, as the headless runs record it; in a window, it holds the first picture
// back, and is better made over the frames after it (the player can hardly tell it starts late).
enum class LoopRendering { BeforeStart, InFrames };

// The sounds file's text, checked whole, then every clip rendered from its recipe (loops perhaps
// only begun: see Sound::rendering); `file` is how complaints name it.
std::vector<Sound> ReadSounds(std::string_view text, std::string_view file,
                              LoopRendering loops = LoopRendering::BeforeStart);

}  // namespace Game
