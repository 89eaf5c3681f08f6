#pragma once

#include <memory>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/synth_recipe.h"

namespace Engine {

// Renders a clip from its recipe, so the game ships recipes instead of recordings. Every note
// rises from silence and falls back to it, so a clip starts and ends at zero and never clicks.
// The same recipe always gives the same samples: noise comes from a stream of its own.
std::shared_ptr<const AudioClip> Synthesise(std::string name, const ClipRecipe& recipe, int sampleRate);

}  // namespace Engine
