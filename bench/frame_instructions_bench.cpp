// Instructions per simulated frame of the bot playing the real game headless, in the session the
// frame budget is set for (sigma 0.25, 3 runs, seed 1). The budget is for steady frames: frames
// that lay no road, cut nothing, load no scene and create or destroy no object.
//
// The processor counts the instructions (perf_event_open, user space only), frame by frame. Many
// virtual machines offer no such counter, and under valgrind it would count valgrind; then the
// session still runs and the label says why there are no counts. Under callgrind instead run
//   valgrind --tool=callgrind --collect-atstart=no build/release/bench_frame_instructions_bench
// which plays the session twice: once to learn which frames are steady, then again collecting
// only during those. The profile's total Ir divided by steady_frames is then the mean
// instructions per steady frame.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#if __has_include(<linux/perf_event.h>)
#include <linux/perf_event.h>
#include <sys/syscall.h>
#define CORNERLINE_HAS_PERF 1
#else
#define CORNERLINE_HAS_PERF 0
#endif

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define CORNERLINE_HAS_CALLGRIND 1
#else
#define CORNERLINE_HAS_CALLGRIND 0
#endif

#include "app/bot.h"
#include "core/player.h"
#include "core/player_turn_args.h"
#include "game/data/data_folder.h"
#include "game/data/designer_data.h"
#include "game/game_scene.h"
#include "platform/ads/ads_system.h"
#include "platform/ads/local_ads_service.h"
#include "platform/headless/headless_backend.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/scene/component.h"
#include "platform/scene/world.h"
#include "platform/storage/settings_store.h"
#include "quests/saving/quests_saver_loader.h"

namespace {

bool UnderValgrind() {
#if CORNERLINE_HAS_CALLGRIND
  return RUNNING_ON_VALGRIND != 0;
#else
  return false;
#endif
}

// The processor's count of instructions this thread retired in user space.
class InstructionCounter {
 public:
  InstructionCounter() {
    if (UnderValgrind()) {
      unavailableBecause = "under valgrind the processor's counter would count valgrind itself";
      return;
    }
#if CORNERLINE_HAS_PERF
    perf_event_attr attr{};
    attr.type = PERF_TYPE_HARDWARE;
    attr.size = sizeof(attr);
    attr.config = PERF_COUNT_HW_INSTRUCTIONS;
    attr.exclude_kernel = 1;
    attr.exclude_hv = 1;
    fd = static_cast<int>(syscall(SYS_perf_event_open, &attr, 0, -1, -1, 0));
    if (fd < 0) unavailableBecause = std::string("perf_event_open: ") + std::strerror(errno);
#else
    unavailableBecause = "no perf_event_open on this system";
#endif
  }
  ~InstructionCounter() {
    if (fd >= 0) close(fd);
  }
  InstructionCounter(const InstructionCounter&) = delete;
  InstructionCounter& operator=(const InstructionCounter&) = delete;

  bool Available() const { return fd >= 0; }
  const std::string& UnavailableBecause() const { return unavailableBecause; }
  std::uint64_t Read() const {
    std::uint64_t count = 0;
    if (fd >= 0 && read(fd, &count, sizeof(count)) != static_cast<ssize_t>(sizeof(count))) count = 0;
    return count;
  }

 private:
  int fd = -1;
  std::string unavailableBecause;
};

// What one session's frames cost, frame by frame.
struct SessionFrames {
  std::vector<std::uint64_t> instructions;  // empty without a counter
  std::vector<bool> steady;
};

// Its Update is the first of every frame (its object is made before the scene), so a frame is
// counted from there to the next frame's: everything the frame does, and the bot's step and the
// starts that lead into the next one.
class FrameMeter : public Engine::Component {
 public:
  FrameMeter(const InstructionCounter& counter_, SessionFrames& out_, const std::vector<bool>* collectIn_)
      : counter(counter_), out(out_), collectIn(collectIn_) {}

  void Awake() override {
    GetWorld().SceneLoaded.Subscribe(Key(), [this](const std::string&, Engine::SceneLoadMode) { eventful = true; });
    // Raised before the cut of a yellow or red turn, in the frame that cuts.
    Player::PlayerTurn.Subscribe(Key(), [this](const PlayerTurnArgs& args) {
      if (args.TapType() == TapType::Yellow || args.TapType() == TapType::Red) eventful = true;
    });
  }
  void OnDestroy() override {
    GetWorld().SceneLoaded.Unsubscribe(Key());
    Player::PlayerTurn.Unsubscribe(Key());
    Collect(false);
  }

  void Update(float /*dt*/) override {
    const std::uint64_t now = counter.Read();
    const int objects = GetWorld().ObjectCount();
    if (started) {
      if (counter.Available()) out.instructions.push_back(now - frameStart);
      out.steady.push_back(!eventful && objects == objectsAtStart);
    }
    started = true;
    eventful = false;
    objectsAtStart = objects;
    if (collectIn) {
      const std::size_t frame = out.steady.size();
      Collect(frame < collectIn->size() && (*collectIn)[frame]);
    }
    frameStart = counter.Read();
  }

 private:
  Engine::HandlerKey Key() const { return Engine::HandlerKey::Tagged(this, 0); }

  void Collect(bool on) {
    if (on == collecting) return;
    collecting = on;
#if CORNERLINE_HAS_CALLGRIND
    CALLGRIND_TOGGLE_COLLECT;
#endif
  }

  const InstructionCounter& counter;
  SessionFrames& out;
  const std::vector<bool>* collectIn;  // frames to collect under callgrind, or null
  bool started = false;
  bool eventful = false;
  bool collecting = false;
  int objectsAtStart = 0;
  std::uint64_t frameStart = 0;
};

const Game::DesignerData& Data() {
  static const Game::DesignerData data = Game::LoadDesignerData(Game::LocateDataFolder());
  return data;
}

// The game as `cornerline --headless --bot` sets it up, its settings and quests kept in memory.
SessionFrames PlaySession(const BotSettings& settings, std::uint64_t seed, const InstructionCounter& counter,
                          const std::vector<bool>* collectIn = nullptr) {
  Engine::LogCapture quiet;
  Engine::Random::Seed(seed);
  SessionFrames frames;
  Engine::World world;
  world.EmplaceAppState<Engine::SettingsStore>("");
  world.EmplaceAppState<Quests::Saving::QuestsSaverLoader>("");
  world.System<Engine::AdsSystem>().Install<Engine::LocalAdsService>(Data().ads.localService);
  Game::RegisterGameScene(world, Data());
  Engine::SceneObject& meter = world.CreateObject("FrameMeter");
  meter.MarkSurvivesReload();
  meter.AddComponent<FrameMeter>(counter, frames, collectIn);
  world.LoadScene(Game::GameSceneName);
  Engine::HeadlessBackend backend(world);
  Bot bot(world, backend, settings);
  bot.Play(nullptr);
  return frames;  // the world goes first, and the meter with it
}

std::uint64_t Median(std::vector<std::uint64_t> values) {
  if (values.empty()) return 0;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

std::uint64_t Max(const std::vector<std::uint64_t>& values) {
  return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

void BM_InstructionsPerSteadyFrame(benchmark::State& state) {
  const BotSettings settings{.sigma = 0.25, .runs = 3};
  constexpr std::uint64_t Seed = 1;
  InstructionCounter counter;
  for (auto _ : state) {
    SessionFrames frames = PlaySession(settings, Seed, counter);
    if (UnderValgrind()) {
      const std::vector<bool> plan = frames.steady;
      frames = PlaySession(settings, Seed, counter, &plan);
      if (frames.steady != plan) state.SkipWithError("the second session played differently from the first");
    }
    std::vector<std::uint64_t> steady;
    for (std::size_t i = 0; i < frames.instructions.size(); ++i)
      if (frames.steady[i]) steady.push_back(frames.instructions[i]);
    state.counters["frames"] = static_cast<double>(frames.steady.size());
    state.counters["steady_frames"] =
        static_cast<double>(std::count(frames.steady.begin(), frames.steady.end(), true));
    if (!counter.Available()) {
      std::string label = "instruction counter unavailable (" + counter.UnavailableBecause() + ")";
      if (UnderValgrind()) label += "; callgrind collected the steady frames: Ir / steady_frames per frame";
      state.SetLabel(label);
      continue;
    }
    state.counters["median_steady_frame_instructions"] = static_cast<double>(Median(steady));
    state.counters["max_steady_frame_instructions"] = static_cast<double>(Max(steady));
    state.counters["median_frame_instructions"] = static_cast<double>(Median(frames.instructions));
    state.counters["max_frame_instructions"] = static_cast<double>(Max(frames.instructions));
  }
}
BENCHMARK(BM_InstructionsPerSteadyFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
