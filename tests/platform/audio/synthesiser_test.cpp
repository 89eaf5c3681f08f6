#include "platform/audio/synthesiser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <memory>
#include <vector>

namespace {

constexpr int Rate = 22050;

Engine::SynthVoice Voice(Engine::Wave wave, std::vector<Engine::SynthNote> notes) {
  Engine::SynthVoice voice;
  voice.wave = wave;
  voice.gain = 0.8f;
  voice.envelope = {.attack = 0.002f, .decay = 0.05f, .sustain = 0.6f, .release = 0.03f};
  voice.notes = std::move(notes);
  return voice;
}

// Upward zero crossings per second over samples [from, to).
double Frequency(const std::vector<float>& s, std::size_t from, std::size_t to) {
  int crossings = 0;
  for (std::size_t i = from + 1; i < to; ++i) crossings += s[i - 1] < 0 && s[i] >= 0;
  return crossings / (static_cast<double>(to - from) / Rate);
}

// Every shape, filtered or not, rises from silence and falls back to it, so the clip's edges do
// not click; apart, its notes never sound above the voice's gain (overlapping, they add up).
TEST(SynthesiserTest, EveryWaveStartsAndEndsSilent) {
  for (Engine::Wave wave : {Engine::Wave::Sine, Engine::Wave::Triangle, Engine::Wave::Square, Engine::Wave::Saw,
                            Engine::Wave::Noise}) {
    for (float lowPass : {0.0f, 800.0f}) {
      SCOPED_TRACE(testing::Message() << "wave " << static_cast<int>(wave) << ", low-pass " << lowPass);
      Engine::SynthVoice voice = Voice(wave, {{0, 0.1f, 880}, {0.15f, 0.1f, 660}});
      voice.lowPass = lowPass;
      const auto clip = Engine::Synthesise("Blip", {.voices = {voice}}, Rate);
      ASSERT_EQ(clip->samples.size(), static_cast<std::size_t>(std::ceil((0.25 + 0.03 + 0.005) * Rate)));
      EXPECT_LT(std::abs(clip->samples.front()), 1e-6);
      EXPECT_LT(std::abs(clip->samples.back()), 1e-3);
      float loudest = 0;
      for (float s : clip->samples) loudest = std::max(loudest, std::abs(s));
      EXPECT_GT(loudest, 0.2f) << "it sounds at all";
      EXPECT_LE(loudest, 0.8f + 1e-6f) << "never above the voice's gain";
    }
  }
}

TEST(SynthesiserTest, ANoteSoundsAtItsPitchAndASweepGlidesItByItsSemitones) {
  Engine::SynthVoice voice = Voice(Engine::Wave::Sine, {{0, 0.97f, 440}});
  const auto steady = Engine::Synthesise("A", {.voices = {voice}}, Rate);
  EXPECT_NEAR(Frequency(steady->samples, 0, Rate), 440, 3);

  voice.sweep = -12;
  const auto falling = Engine::Synthesise("Fall", {.voices = {voice}}, Rate);
  const std::size_t tenth = Rate / 10;
  EXPECT_NEAR(Frequency(falling->samples, 0, tenth), 440 * std::exp2(-0.05), 15) << "the first tenth";
  EXPECT_NEAR(Frequency(falling->samples, Rate - tenth, Rate), 440 * std::exp2(-0.95), 15) << "the last tenth";
}

// A loop is exactly as long as asked; a note ringing past its end sounds again at its start.
TEST(SynthesiserTest, ALoopFoldsTheTailsPastItsEndOntoItsStart) {
  Engine::SynthVoice voice = Voice(Engine::Wave::Triangle, {{0.4f, 0.1f, 220}});
  voice.envelope.release = 0.2f;
  const auto loop = Engine::Synthesise("Loop", {.voices = {voice}, .loopLength = 0.5f}, Rate);
  ASSERT_EQ(loop->samples.size(), static_cast<std::size_t>(Rate / 2));
  float startLoudest = 0;
  for (std::size_t i = 0; i < Rate / 20; ++i) startLoudest = std::max(startLoudest, std::abs(loop->samples[i]));
  EXPECT_GT(startLoudest, 0.1f) << "the release goes on at the start";
  EXPECT_LT(std::abs(loop->samples.back() - loop->samples.front()), 0.05f) << "no step at the seam";
}

TEST(SynthesiserTest, TheSameRecipeGivesTheSameSamples) {
  const Engine::ClipRecipe recipe{.voices = {Voice(Engine::Wave::Noise, {{0, 0.05f, 4000}, {0.05f, 0.05f, 2000}})}};
  EXPECT_EQ(Engine::Synthesise("Crumble", recipe, Rate)->samples, Engine::Synthesise("Crumble", recipe, Rate)->samples);
}

// Made a slice at a time, over as many calls as it takes, a clip is the one made at once: the
// slices stop inside notes, filters and the loop's fold alike.
TEST(SynthesiserTest, AClipMadeInSlicesIsTheClipMadeAtOnce) {
  Engine::SynthVoice filtered = Voice(Engine::Wave::Saw, {{0, 0.3f, 220}, {0.25f, 0.4f, 330}});
  filtered.lowPass = 900;
  filtered.sweep = 5;
  Engine::SynthVoice noise = Voice(Engine::Wave::Noise, {{0.1f, 0.2f, 3000}});
  const Engine::ClipRecipe loop{.voices = {filtered, noise}, .loopLength = 0.5f};
  const Engine::ClipRecipe once{.voices = {filtered, noise}};
  for (const Engine::ClipRecipe* recipe : {&loop, &once}) {
    const auto whole = Engine::Synthesise("Whole", *recipe, Rate);
    for (std::size_t slice : {std::size_t{0}, std::size_t{1}, std::size_t{777}, std::size_t{4096}}) {
      SCOPED_TRACE(testing::Message() << (recipe == &loop ? "loop" : "one-shot") << ", slices of " << slice);
      Engine::ClipRendering rendering("Sliced", *recipe, Rate);
      int calls = 1;
      while (!rendering.Continue(slice)) {
        EXPECT_EQ(rendering.Clip(), nullptr);
        ++calls;
      }
      ASSERT_NE(rendering.Clip(), nullptr);
      EXPECT_EQ(rendering.Clip()->samples, whole->samples);
      EXPECT_EQ(rendering.Clip()->name, "Sliced");
      if (slice == 4096) {
        EXPECT_GT(calls, 3) << "a slice is not the whole clip";
      }
    }
  }
}

}  // namespace
