/*
 * Turns a line of note text into timed notes with frequencies. ReadNotePattern splits the text
 * into words and walks them once, with the step count as its clock. A word that is not a mark goes
 * to NoteFrequency, whose empty result makes it an error. The first bad word ends the read with no
 * partial pattern; on success `problem` is left untouched.
 */
#include "platform/audio/note_pattern.h"

#include <cmath>

namespace Engine {

namespace {

// Semitones above C of each letter.
std::optional<int> LetterSemitone(char letter) {
  switch (letter) {
    case 'C': return 0;
    case 'D': return 2;
    case 'E': return 4;
    case 'F': return 5;
    case 'G': return 7;
    case 'A': return 9;
    case 'B': return 11;
    default: return std::nullopt;
  }
}

// The views point into `text`, so they last only as long as its characters do.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < text.size()) {
    if (text[at] == ' ' || text[at] == '\t' || text[at] == '\n') {
      ++at;
      continue;
    }
    const std::size_t end = text.find_first_of(" \t\n", at);
    words.push_back(text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
    at = end == std::string_view::npos ? text.size() : end;
  }
  return words;
}

}  // namespace

std::optional<float> NoteFrequency(std::string_view name) {
  if (name.size() < 2 || name.size() > 3) return std::nullopt;
  std::optional<int> semitone = LetterSemitone(name[0]);
  if (!semitone) return std::nullopt;
  std::size_t at = 1;
  if (name[at] == '#' || name[at] == 'b') *semitone += name[at++] == '#' ? 1 : -1;
  // For "Cb" `at` is already 2, so the length test fails before name[2] is read.
  if (at + 1 != name.size() || name[at] < '0' || name[at] > '9') return std::nullopt;
  const int octave = name[at] - '0';
  // C5 gives 12 + 0 - 9 = 3 semitones above A4, about 523.25 Hz; Cb4 gives -10, the same as B3.
  const int fromA4 = (octave - 4) * 12 + *semitone - 9;
  return static_cast<float>(440.0 * std::pow(2.0, fromA4 / 12.0));
}

std::optional<NotePattern> ReadNotePattern(std::string_view text, float stepSeconds, std::string& problem) {
  NotePattern pattern;
  bool sounding = false;  // a note is being held, so "-" may lengthen it
  for (std::string_view word : Words(text)) {
    if (word == "|") continue;
    if (word == "-") {
      if (!sounding) {
        problem = "\"-\" at step " + std::to_string(pattern.steps + 1) + " holds no note";
        return std::nullopt;
      }
      // `sounding` is set only after a push, so back() exists here.
      pattern.notes.back().hold += stepSeconds;
    } else if (word == ".") {
      sounding = false;
    } else if (const std::optional<float> frequency = NoteFrequency(word)) {
      pattern.notes.push_back({.start = static_cast<float>(pattern.steps) * stepSeconds, .hold = stepSeconds,
                               .frequency = *frequency});
      sounding = true;
    } else {
      problem = "\"" + std::string(word) + "\" is not a note (such as C5, F#3 or Bb2), \"-\", \".\" or \"|\"";
      return std::nullopt;
    }
    // Bars skip this by `continue`. With half-second steps, "C5 - . E5" holds C5 for 1 s, starts
    // E5 at 1.5 s and counts 4 steps.
    ++pattern.steps;
  }
  // Empty text, or only rests and bars, ends here.
  if (pattern.notes.empty()) {
    problem = "expected at least one note";
    return std::nullopt;
  }
  return pattern;
}

}  // namespace Engine
