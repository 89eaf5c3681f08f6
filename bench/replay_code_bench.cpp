// The share code of real runs: the bot plays runs of the shipped game headless, each of its turns
// noted at the frame it was taken (a frame is a simulation step headless), and each run is written
// as a code. The counters say how long the codes are; the timings what writing and reading one
// costs (a tap on SHARE, a link opened).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "app/bot.h"
#include "core/event_manager.h"
#include "core/player.h"
#include "core/road_seed.h"
#include "game/game_scene.h"
#include "platform/headless/headless_backend.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/scene/world.h"
#include "platform/storage/settings_store.h"
#include "replay/replay_code.h"
#include "shipped_game.h"

namespace {

// Runs of a bot of this spread, as replays of their turns.
std::vector<Replay> PlayedRuns(double sigma, int runs) {
  Engine::LogCapture quiet;
  Engine::Random::Seed(3);
  Engine::World world;
  Engine::HeadlessBackend backend{world};
  world.EmplaceAppState<Engine::SettingsStore>("");
  PrepareGame(world, ShippedData());
  world.LoadScene(Game::GameSceneName);
  std::vector<Replay> replays;
  Replay current;
  std::uint64_t startFrame = 0;
  const auto key = Engine::HandlerKey::Tagged(&replays, 0);
  Player::PlayerTurn.Subscribe(key, [&](const PlayerTurnArgs&) {
    current.taps.push_back(static_cast<std::uint32_t>(world.FrameCount() - startFrame));
  });
  Bot bot(world, backend, {.sigma = sigma, .runs = runs});
  bot.Play([&](const BotRun& run) {
    current.roadSeed = RoadSeed::OfCurrentRoad();
    current.score = run.score;
    current.frames = static_cast<std::uint32_t>(run.frames);
    replays.push_back(current);
    current = {};
    startFrame = world.FrameCount();
  });
  Player::PlayerTurn.Unsubscribe(key);
  return replays;
}

const std::vector<Replay>& Runs() {
  static const std::vector<Replay> runs = [] {
    std::vector<Replay> all;
    for (double sigma : {0.1, 0.25, 0.4}) {
      const std::vector<Replay> played = PlayedRuns(sigma, 20);
      all.insert(all.end(), played.begin(), played.end());
    }
    return all;
  }();
  return runs;
}

void BM_EncodeRuns(benchmark::State& state) {
  const std::vector<Replay>& runs = Runs();
  std::size_t characters = 0, taps = 0, longest = 0, longestTaps = 0;
  for (const Replay& run : runs) {
    const std::size_t length = ReplayCode::Encode(run).value_or("").size();
    characters += length;
    taps += run.taps.size();
    if (length > longest) {
      longest = length;
      longestTaps = run.taps.size();
    }
  }
  for (auto _ : state)
    for (const Replay& run : runs) benchmark::DoNotOptimize(ReplayCode::Encode(run));
  state.counters["runs"] = static_cast<double>(runs.size());
  state.counters["mean_taps"] = static_cast<double>(taps) / static_cast<double>(runs.size());
  state.counters["mean_chars"] = static_cast<double>(characters) / static_cast<double>(runs.size());
  // Of everything but the fixed part (31 characters for a run with no taps).
  state.counters["chars_per_100_taps"] =
      100.0 * static_cast<double>(characters - 31 * runs.size()) / static_cast<double>(std::max<std::size_t>(taps, 1));
  state.counters["longest_chars"] = static_cast<double>(longest);
  state.counters["longest_taps"] = static_cast<double>(longestTaps);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * runs.size()));
}
BENCHMARK(BM_EncodeRuns)->Unit(benchmark::kMicrosecond);

void BM_DecodeRuns(benchmark::State& state) {
  std::vector<std::string> codes;
  for (const Replay& run : Runs()) codes.push_back(ReplayCode::Encode(run).value_or(""));
  for (auto _ : state)
    for (const std::string& code : codes) benchmark::DoNotOptimize(ReplayCode::Decode(code));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * codes.size()));
}
BENCHMARK(BM_DecodeRuns)->Unit(benchmark::kMicrosecond);

}  // namespace
