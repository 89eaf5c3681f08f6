#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/synth_recipe.h"

namespace Engine {

// Renders a clip from its recipe, so the game ships recipes instead of recordings. Every note
// rises from silence and falls back to it, so a clip starts and ends at zero and never clicks.
// The same recipe always gives the same samples: noise comes from a stream of its own.
std::shared_ptr<const AudioClip> Synthesise(std::string name, const ClipRecipe& recipe, int sampleRate);

// The same rendering a slice at a time, so that a long clip (a music loop) is made over several
// frames instead of holding one up. The clip it ends with is Synthesise's, sample for sample.
class ClipRendering {
 public:
  ClipRendering(std::string name, ClipRecipe recipe, int sampleRate);
  ~ClipRendering();
  ClipRendering(const ClipRendering&) = delete;
  ClipRendering& operator=(const ClipRendering&) = delete;

  // Renders about `samples` more samples of work (a note's, a filter's or a mix's pass over
  // them), never none; true once the clip is whole.
  bool Continue(std::size_t samples);
  // Null until the clip is whole.
  const std::shared_ptr<const AudioClip>& Clip() const { return finished; }

 private:
  struct Progress;
  std::unique_ptr<Progress> progress;
  std::shared_ptr<const AudioClip> finished;
};

}  // namespace Engine
