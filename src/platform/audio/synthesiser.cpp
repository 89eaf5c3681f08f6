#include "platform/audio/synthesiser.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

#include "platform/random_stream.h"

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

}  // namespace

// Where a rendering stands: voice by voice, its notes into the voice's own samples, the voice's
// filter over them, then the voice mixed into the clip (a loop's tails folded onto its start);
// last, the mix clamped. Each stage goes on from sample `at`, so it can stop anywhere.
struct ClipRendering::Progress {
  enum class Stage { NextVoice, Notes, Filter, Mix, Clamp, Done };

  Progress(std::string name, ClipRecipe recipe_, int sampleRate_)
      : recipe(std::move(recipe_)), sampleRate(sampleRate_), clip(std::make_shared<AudioClip>()) {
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
    voiceSamples.resize(rendered);
    clip->samples.assign(length, 0.0f);
  }

  // At most `limit` samples of work; none when it only moved on to the next stage or note.
  std::size_t Advance(std::size_t limit) {
    switch (stage) {
      case Stage::NextVoice: StartVoice(); return 0;
      case Stage::Notes: return RenderNotes(limit);
      case Stage::Filter: return Filter(limit);
      case Stage::Mix: return Mix(limit);
      case Stage::Clamp: return Clamp(limit);
      case Stage::Done: return 0;
    }
    return 0;
  }

  void StartVoice() {
    if (voice == recipe.voices.size()) {
      NextStage(Stage::Clamp);
      return;
    }
    std::fill(voiceSamples.begin(), voiceSamples.end(), 0.0f);
    oscillator.emplace(recipe.voices[voice].wave, seed++);
    note = 0;
    noteStarted = false;
    stage = Stage::Notes;
  }

  std::size_t RenderNotes(std::size_t limit) {
    const SynthVoice& v = recipe.voices[voice];
    if (note == v.notes.size()) {
      NextStage(v.lowPass > 0 ? Stage::Filter : Stage::Mix);
      return 0;
    }
    const SynthNote& n = v.notes[note];
    const Envelope& e = v.envelope;
    const double dt = 1.0 / sampleRate;
    if (!noteStarted) {
      noteStarted = true;
      at = 0;
      noteFirst = static_cast<std::size_t>(std::llround(static_cast<double>(n.start) * sampleRate));
      const auto count = static_cast<std::size_t>(std::ceil((static_cast<double>(n.hold) + e.release) * sampleRate));
      noteEnd = noteFirst < voiceSamples.size() ? std::min(count, voiceSamples.size() - noteFirst) : 0;
      releaseLevel = HeldLevel(e, n.hold);
      phaseStep = static_cast<double>(n.frequency) / sampleRate;
      glide = std::exp2(static_cast<double>(v.sweep) / 12.0 / std::max<double>(static_cast<double>(count), 1));
    }
    const std::size_t stop = at + std::min(limit, noteEnd - at);
    const std::size_t from = at;
    for (; at < stop; ++at) {
      const double t = static_cast<double>(at) * dt;
      const double level =
          t < n.hold ? HeldLevel(e, t) : releaseLevel * std::max(0.0, 1.0 - (t - n.hold) / e.release);
      voiceSamples[noteFirst + at] += static_cast<float>(oscillator->Next(phaseStep) * level * v.gain);
      phaseStep *= glide;
    }
    if (at == noteEnd) {
      ++note;
      noteStarted = false;
    }
    return stop - from;
  }

  std::size_t Filter(std::size_t limit) {
    const double a = 1 - std::exp(-2 * std::numbers::pi * recipe.voices[voice].lowPass / sampleRate);
    const std::size_t from = at;
    const std::size_t stop = at + std::min(limit, voiceSamples.size() - at);
    for (; at < stop; ++at) {
      filterFirst += a * (voiceSamples[at] - filterFirst);
      filterSecond += a * (filterFirst - filterSecond);
      voiceSamples[at] = static_cast<float>(filterSecond);
    }
    if (at == voiceSamples.size()) NextStage(Stage::Mix);
    return stop - from;
  }

  // A loop's tails wrap around onto its start, where the next time round they ring on.
  std::size_t Mix(std::size_t limit) {
    std::vector<float>& out = clip->samples;
    const std::size_t rendered = out.empty() ? 0 : voiceSamples.size();
    const std::size_t from = at;
    const std::size_t stop = at + std::min(limit, rendered - at);
    for (; at < stop; ++at) out[at % out.size()] += voiceSamples[at];
    if (at == rendered) {
      ++voice;
      NextStage(Stage::NextVoice);
    }
    return stop - from;
  }

  std::size_t Clamp(std::size_t limit) {
    std::vector<float>& out = clip->samples;
    const std::size_t from = at;
    const std::size_t stop = at + std::min(limit, out.size() - at);
    for (; at < stop; ++at) out[at] = std::clamp(out[at], -1.0f, 1.0f);
    if (at == out.size()) stage = Stage::Done;
    return stop - from;
  }

  void NextStage(Stage next) {
    stage = next;
    at = 0;
    filterFirst = 0;
    filterSecond = 0;
  }

  ClipRecipe recipe;
  int sampleRate;
  std::shared_ptr<AudioClip> clip;
  std::vector<float> voiceSamples;
  Stage stage = Stage::NextVoice;
  std::size_t at = 0;
  std::size_t voice = 0;
  std::uint64_t seed = NoiseSeed;
  std::optional<Oscillator> oscillator;
  // The note being rendered.
  std::size_t note = 0;
  bool noteStarted = false;
  std::size_t noteFirst = 0;
  std::size_t noteEnd = 0;
  double releaseLevel = 0;
  double phaseStep = 0;
  double glide = 1;
  // The low-pass's two stages.
  double filterFirst = 0;
  double filterSecond = 0;
};

ClipRendering::ClipRendering(std::string name, ClipRecipe recipe, int sampleRate)
    : progress(std::make_unique<Progress>(std::move(name), std::move(recipe), sampleRate)) {}

ClipRendering::~ClipRendering() = default;

bool ClipRendering::Continue(std::size_t samples) {
  if (finished) return true;
  std::size_t left = std::max<std::size_t>(samples, 1);
  while (left > 0 && progress->stage != Progress::Stage::Done) left -= progress->Advance(left);
  if (progress->stage != Progress::Stage::Done) return false;
  finished = std::move(progress->clip);
  progress.reset();
  return true;
}

std::shared_ptr<const AudioClip> Synthesise(std::string name, const ClipRecipe& recipe, int sampleRate) {
  ClipRendering rendering(std::move(name), recipe, sampleRate);
  rendering.Continue(std::numeric_limits<std::size_t>::max());
  return rendering.Clip();
}

}  // namespace Engine
