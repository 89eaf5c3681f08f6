// The shipped sounds file read, checked and every clip rendered, as each start-up does before
// the first frame: all of it together must stay under 50 ms. "seconds_rendered" counts the
// clips' length, so a longer music loop shows up here as well as in the time.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/data/data_folder.h"
#include "game/data/sounds_data.h"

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

}  // namespace
