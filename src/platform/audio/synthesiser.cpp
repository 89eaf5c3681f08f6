#include "platform/audio/synthesiser.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

#include "platform/audio/random_stream.h"

namespace Engine {

namespace {

// After the last release, so the low-pass has settled to silence before the clip ends.
constexpr double TailSeconds = 0.005;
constexpr std::uint64_t NoiseSeed = 0x6e6f697365ULL;

double NoteEnd(const SynthNote& note, const Envelope& envelope) {
  return static_cast<double>(note.start) + note.hold + envelope.release;
}

// The level before the release: up through the attack, down through the decay, then held.
double HeldLevel(const Envelope& e, double t) {
  if (t < e.attack) return t / e.attack;
  t -= e.attack;
  if (t < e.decay) return 1.0 - (1.0 - e.sustain) * (t / e.decay);
  return e.sustain;
}

// sin(2π·phase) for a phase in [0, 1), within a few millionths: the library's sine was most of
// the start-up's rendering time, and a sound needs no more precision than a 16-bit sample has.
double SineOfTurns(double phase) {
  double x = phase < 0.5 ? phase : phase - 1.0;  // [-0.5, 0.5)
  if (x > 0.25)
    x = 0.5 - x;
  else if (x < -0.25)
    x = -0.5 - x;
  const double t = 2 * std::numbers::pi * x;
  const double t2 = t * t;
  return t * (1 - t2 / 6 * (1 - t2 / 20 * (1 - t2 / 42 * (1 - t2 / 72))));
}

class Oscillator {
 public:
  Oscillator(Wave wave, std::uint64_t seed) : wave(wave), noise(seed) {}

  // Each shape starts at its zero crossing, so the first sample is silent before any envelope.
  double Next(double phaseStep) {
    double value = 0;
    switch (wave) {
      case Wave::Sine: value = SineOfTurns(phase); break;
      case Wave::Triangle: value = 1 - 4 * std::abs(Wrap(phase + 0.25) - 0.5); break;
      case Wave::Square: value = phase < 0.5 ? 1 : -1; break;
      case Wave::Saw: value = 2 * Wrap(phase + 0.5) - 1; break;
      case Wave::Noise: value = held; break;
    }
    phase += phaseStep;
    if (phase >= 1) {
      phase -= std::floor(phase);
      if (wave == Wave::Noise) held = noise.Range(-1, 1);
    }
    return value;
  }

 private:
  static double Wrap(double x) { return x - std::floor(x); }

  Wave wave;
  RandomStream noise;
  double phase = 0;
  double held = 0;
};

void RenderNote(const SynthVoice& voice, const SynthNote& note, Oscillator& oscillator, int sampleRate,
                std::vector<float>& out) {
  const Envelope& e = voice.envelope;
  const auto first = static_cast<std::size_t>(std::llround(static_cast<double>(note.start) * sampleRate));
  const auto count = static_cast<std::size_t>(std::ceil((static_cast<double>(note.hold) + e.release) * sampleRate));
  const double releaseLevel = HeldLevel(e, note.hold);
  const double dt = 1.0 / sampleRate;
  double phaseStep = static_cast<double>(note.frequency) / sampleRate;
  const double glide = std::exp2(static_cast<double>(voice.sweep) / 12.0 / std::max<double>(static_cast<double>(count), 1));
  for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
    const double t = static_cast<double>(i) * dt;
    const double level =
        t < note.hold ? HeldLevel(e, t) : releaseLevel * std::max(0.0, 1.0 - (t - note.hold) / e.release);
    out[first + i] += static_cast<float>(oscillator.Next(phaseStep) * level * voice.gain);
    phaseStep *= glide;
  }
}

void LowPass(std::vector<float>& samples, float cutoff, int sampleRate) {
  const double a = 1 - std::exp(-2 * std::numbers::pi * cutoff / sampleRate);
  double first = 0, second = 0;
  for (float& sample : samples) {
    first += a * (sample - first);
    second += a * (first - second);
    sample = static_cast<float>(second);
  }
}

}  // namespace

std::shared_ptr<const AudioClip> Synthesise(std::string name, const ClipRecipe& recipe, int sampleRate) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->sampleRate = sampleRate;
  double end = 0;
  for (const SynthVoice& voice : recipe.voices)
    for (const SynthNote& note : voice.notes) end = std::max(end, NoteEnd(note, voice.envelope));
  const bool loops = recipe.loopLength > 0;
  if (!loops) end += TailSeconds;
  const auto rendered = static_cast<std::size_t>(std::ceil(end * sampleRate));
  const std::size_t length =
      loops ? static_cast<std::size_t>(std::llround(static_cast<double>(recipe.loopLength) * sampleRate)) : rendered;

  std::vector<float> voiceSamples(rendered);
  clip->samples.assign(length, 0.0f);
  std::uint64_t seed = NoiseSeed;
  for (const SynthVoice& voice : recipe.voices) {
    std::fill(voiceSamples.begin(), voiceSamples.end(), 0.0f);
    Oscillator oscillator(voice.wave, seed++);
    for (const SynthNote& note : voice.notes) RenderNote(voice, note, oscillator, sampleRate, voiceSamples);
    if (voice.lowPass > 0) LowPass(voiceSamples, voice.lowPass, sampleRate);
    // A loop's tails wrap around onto its start, where the next time round they ring on.
    for (std::size_t i = 0; i < rendered && length > 0; ++i) clip->samples[i % length] += voiceSamples[i];
  }
  for (float& sample : clip->samples) sample = std::clamp(sample, -1.0f, 1.0f);
  return clip;
}

}  // namespace Engine
