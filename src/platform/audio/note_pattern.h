#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/synth_recipe.h"

namespace Engine {

// The frequency of a note written as a letter, an optional sharp (#) or flat (b) and an octave
// from 0 to 9, in equal temperament with A4 at 440 Hz: "C5", "F#3", "Bb2".
std::optional<float> NoteFrequency(std::string_view name);

// A line of notes, one step each, separated by spaces: a note name starts a note, "-" holds the
// one before for another step, "." is a step of silence, "|" marks a bar and takes no time.
struct NotePattern {
  std::vector<SynthNote> notes;
  int steps = 0;
};

// The pattern with steps of `stepSeconds`; on a word that is none of the above, nothing, and
// `problem` says what was wrong.
std::optional<NotePattern> ReadNotePattern(std::string_view text, float stepSeconds, std::string& problem);

}  // namespace Engine
