// The shipped sounds file read, checked and every clip rendered, as each headless start-up does
// before the first frame: all of it together must stay under 50 ms. "seconds_rendered" counts the
// clips' length, so a longer music loop shows up here as well as in the time. A window's start
// waits only for the clips that do not loop; the music is rendered a slice a frame after it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/data/data_folder.h"
#include "game/data/sounds_data.h"
#include "services/audio/audio_manager.h"

namespace {

std::string ShippedSoundsText(std::string& path) {
  path = (std::filesystem::path(Game::LocateDataFolder()) / Game::SoundsFile).string();
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

void BM_RenderShippedSounds(benchmark::State& state) {
  std::string path;
  const std::string text = ShippedSoundsText(path);
  double seconds = 0;
  for (auto _ : state) {
    const std::vector<Sound> sounds = Game::ReadSounds(text, path);
    seconds = 0;
    for (const Sound& sound : sounds) seconds += sound.clip->Seconds();
    benchmark::DoNotOptimize(sounds.data());
  }
  state.counters["seconds_rendered"] = seconds;
}
BENCHMARK(BM_RenderShippedSounds)->Unit(benchmark::kMillisecond);

void BM_RenderShippedSoundsBeforeAWindowsFirstFrame(benchmark::State& state) {
  std::string path;
  const std::string text = ShippedSoundsText(path);
  for (auto _ : state) {
    const std::vector<Sound> sounds = Game::ReadSounds(text, path, Game::LoopRendering::InFrames);
    benchmark::DoNotOptimize(sounds.data());
  }
}
BENCHMARK(BM_RenderShippedSoundsBeforeAWindowsFirstFrame)->Unit(benchmark::kMillisecond);

// One frame's slice of the music, the dearest: each of the first frames of a window pays it.
void BM_RenderAFramesSliceOfTheMusic(benchmark::State& state) {
  std::string path;
  const std::string text = ShippedSoundsText(path);
  int slices = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<Sound> sounds = Game::ReadSounds(text, path, Game::LoopRendering::InFrames);
    Engine::ClipRendering* music = nullptr;
    for (Sound& sound : sounds)
      if (sound.rendering) music = sound.rendering.get();
    state.ResumeTiming();
    bool whole = music->Continue(AudioManager::RenderedSamplesPerFrame);
    state.PauseTiming();
    for (slices = 1; !whole; ++slices) whole = music->Continue(AudioManager::RenderedSamplesPerFrame);
    state.ResumeTiming();
  }
  state.counters["frames_to_render"] = slices;
}
BENCHMARK(BM_RenderAFramesSliceOfTheMusic)->Unit(benchmark::kMillisecond);

}  // namespace
