#pragma once

#include <vector>

namespace Engine {

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// Seconds, and the level held between decay and release (0 to 1).
struct Envelope {
  float attack = 0.005f;
  float decay = 0.05f;
  float sustain = 0.5f;
  float release = 0.05f;
};

// One note of a voice: when it starts, how long it is held before its release, and its pitch.
// For noise the frequency is how often a new random level is drawn, so a higher note sounds
// brighter.
struct SynthNote {
  float start = 0;
  float hold = 0;
  float frequency = 440;
};

// One instrument line of a clip.
struct SynthVoice {
  Wave wave = Wave::Sine;
  float gain = 0.5f;
  Envelope envelope;
  // How far each note's pitch glides, in semitones, from its start to the end of its release.
  float sweep = 0;
  // Cut-off of a gentle low-pass (two one-pole stages), in Hz; 0 leaves the voice unfiltered.
  float lowPass = 0;
  std::vector<SynthNote> notes;
};

// How a clip sounds: its voices mixed. A looping clip is as long as its longest voice's
// pattern, and the tails that ring past its end are folded back onto its start, so the loop has
// no seam.
struct ClipRecipe {
  std::vector<SynthVoice> voices;
  // Seconds; 0 for a clip that ends when its last note has died away.
  float loopLength = 0;
};

}  // namespace Engine
