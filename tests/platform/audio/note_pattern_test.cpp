/*
 * Checks the text form of tunes from the bottom up: single note names to frequencies, then whole
 * patterns to timed notes, then the message a faulty pattern leaves behind. Reading returns an
 * empty optional on failure and puts the reason in the caller's string.
 */
#include "platform/audio/note_pattern.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(NotePatternTest, NoteNamesGiveEqualTemperedFrequenciesFromA440) {
  const struct {
    const char* name;
    float hertz;
  } notes[] = {{"A4", 440.0f}, {"C4", 261.626f}, {"C5", 523.251f}, {"F#3", 184.997f},
               {"Gb3", 184.997f}, {"Bb2", 116.541f}, {"C0", 16.352f}, {"B9", 15804.3f}};
  // C4 lies nine semitones below A4: 440 * 2^(-9/12) = 261.626. The tolerance grows with the
  // pitch, 0.044 Hz at A4, far less than a semitone's 6%.
  for (const auto& note : notes) {
    SCOPED_TRACE(note.name);
    const std::optional<float> frequency = Engine::NoteFrequency(note.name);
    ASSERT_TRUE(frequency);
    EXPECT_NEAR(*frequency, note.hertz, note.hertz * 1e-4);
  }
  for (const char* bad : {"", "H4", "c4", "C", "C10", "C#", "Cx4", "C4 ", "#4"}) EXPECT_FALSE(Engine::NoteFrequency(bad)) << bad;
}

TEST(NotePatternTest, HoldsLengthenRestsSilenceAndBarsTakeNoTime) {
  std::string problem;
  // Seven steps of 0.25 s, the bar and the double space not counted: C4 fills steps 1 and 2, step
  // 3 rests, E4 starts after three steps at 0.75 and G4 at 1.0 for three steps.
  const std::optional<Engine::NotePattern> pattern = Engine::ReadNotePattern("C4 - . | E4  G4 - -", 0.25f, problem);
  ASSERT_TRUE(pattern) << problem;
  EXPECT_EQ(pattern->steps, 7);
  ASSERT_EQ(pattern->notes.size(), 3u);
  const struct {
    float start, hold;
  } expected[] = {{0, 0.5f}, {0.75f, 0.25f}, {1.0f, 0.75f}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(pattern->notes[i].start, expected[i].start) << i;
    EXPECT_FLOAT_EQ(pattern->notes[i].hold, expected[i].hold) << i;
  }
  EXPECT_NEAR(pattern->notes[2].frequency, 392.0f, 0.01f);
}

TEST(NotePatternTest, AWordThatIsNoStepIsNamed) {
  const struct {
    const char* text;
    const char* problem;
  } cases[] = {
      {"C4 X9", "\"X9\" is not a note (such as C5, F#3 or Bb2), \"-\", \".\" or \"|\""},
      {"- C4", "\"-\" at step 1 holds no note"},
      {"C4 . -", "\"-\" at step 3 holds no note"},
      {". | .", "expected at least one note"},
      {"", "expected at least one note"},
  };
  for (const auto& c : cases) {
    // A fresh string per case, so a message left by the case before cannot pass for this one's.
    std::string problem;
    EXPECT_FALSE(Engine::ReadNotePattern(c.text, 0.1f, problem)) << c.text;
    EXPECT_EQ(problem, c.problem);
  }
}

}  // namespace
