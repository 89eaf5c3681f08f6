// Instructions per simulated frame of the bot playing the real game headless, in the session the
// frame budgets are set for (sigma 0.25, 20 runs, seed 1). Two figures matter:
//   - steady_frame_instructions: the mean of the steady frames, those in which nothing but the
//     run goes on (no road laid or removed, no turn, cut or fall, no object made or destroyed,
//     no piece back into its pool);
//   - worst_over_median: the costliest frame over the median frame. Scene loads (the frame in
//     which a run ends and the scene is built anew, with the new road's first laying) happen
//     behind a menu, so they are left out of both and reported on their own as max_load_frame.
// Each frame carries the kinds of what happened in it, and the costliest frames are listed with
// their kinds, so a frame that stands out says what it paid for.
//
// The processor counts the instructions (perf_event_open, user space only), frame by frame. Many
// virtual machines offer no such counter, and under valgrind it would count valgrind; then let
// callgrind count, in two steps:
//   valgrind --tool=callgrind --combine-dumps=yes --collect-atstart=no
//            --callgrind-out-file=/tmp/frames.cg build/release/bench_frame_instructions_bench
//   CORNERLINE_FRAME_PROFILE=/tmp/frames.cg build/release/bench_frame_instructions_bench
// The first (one command line) plays the session under callgrind and closes a part of the profile
// at every frame boundary, naming it after the frame's kinds; it takes about two minutes and
// writes close to a gigabyte. The second reads the parts back and reports the same figures as
// the processor's counter would.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <numeric>
#include <string>
#include <string_view>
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
#include "shipped_game.h"
#include "core/falling_manager.h"
#include "core/piece_pool.h"
#include "core/player.h"
#include "core/player_turn_args.h"
#include "core/tile_manager.h"
#include "game/game_scene.h"
#include "platform/headless/headless_backend.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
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

void ToggleCollect() {
#if CORNERLINE_HAS_CALLGRIND
  CALLGRIND_TOGGLE_COLLECT;
#endif
}

// Ends callgrind's current profile part, naming it.
void EndPart(const char* description) {
#if CORNERLINE_HAS_CALLGRIND
  CALLGRIND_DUMP_STATS_AT(description);
#else
  (void)description;
#endif
}

// What happened in a frame, as bits; a frame with none is steady.
enum FrameKind : unsigned {
  Load = 1u << 0,    // the scene was built anew, and its road first laid
  Spawn = 1u << 1,   // roads were laid
  Remove = 1u << 2,  // the oldest road started to disappear
  Turn = 1u << 3,    // a green turn, with its popups
  Cut = 1u << 4,     // a yellow or red turn: popup, cut and falling pieces
  Fall = 1u << 5,    // the runner fell
  Made = 1u << 6,    // more objects at the end than at the start
  Gone = 1u << 7,    // fewer objects at the end than at the start
  Back = 1u << 8,    // pieces went back into their pools
};
constexpr std::string_view KindNames[] = {"load", "spawn", "remove", "turn", "cut", "fall", "made", "gone", "back"};
constexpr unsigned AllKinds = 1u << std::size(KindNames);
constexpr std::string_view SteadyName = "steady";
// What a profile part's description starts with when it holds one frame.
constexpr std::string_view FramePrefix = "frame:";

std::string KindsText(unsigned kinds) {
  if (kinds == 0) return std::string(SteadyName);
  std::string text;
  for (std::size_t bit = 0; bit < std::size(KindNames); ++bit) {
    if (!(kinds & (1u << bit))) continue;
    if (!text.empty()) text += '+';
    text += KindNames[bit];
  }
  return text;
}

unsigned KindsOf(std::string_view text) {
  unsigned kinds = 0;
  while (!text.empty()) {
    const std::size_t plus = text.find('+');
    const std::string_view name = text.substr(0, plus);
    for (std::size_t bit = 0; bit < std::size(KindNames); ++bit)
      if (name == KindNames[bit]) kinds |= 1u << bit;
    text = plus == std::string_view::npos ? std::string_view() : text.substr(plus + 1);
  }
  return kinds;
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
  std::vector<std::uint64_t> instructions;  // empty without a way of counting
  std::vector<unsigned> kinds;
};

// Its Update is the first of every frame (its object is made before the scene), so a frame is
// counted from there to the next frame's: everything the frame does, and the starts that lead
// into the next one. A scene reload at a frame's end and the new scene's first starts therefore
// fall into the same frame. The bot's look at the screen between two frames is left out: it
// stands for a player's finger, which costs the game nothing.
class FrameMeter : public Engine::Component {
 public:
  FrameMeter(const InstructionCounter& counter_, SessionFrames& out_) : counter(counter_), out(out_) {
    for (unsigned kinds = 0; kinds < AllKinds; ++kinds) partNames.push_back(std::string(FramePrefix) + KindsText(kinds));
  }

  void Awake() override {
    GetWorld().SceneLoaded.Subscribe(Key(), [this](const std::string&, Engine::SceneLoadMode) { kinds |= Load; });
    // Raised before the cut of a yellow or red turn, in the frame that cuts.
    Player::PlayerTurn.Subscribe(Key(), [this](const PlayerTurnArgs& args) {
      if (args.TapType() == TapType::Green) kinds |= Turn;
      if (args.TapType() == TapType::Yellow || args.TapType() == TapType::Red) kinds |= Cut;
    });
  }
  void OnDestroy() override {
    GetWorld().SceneLoaded.Unsubscribe(Key());
    Player::PlayerTurn.Unsubscribe(Key());
    if (profiling) ToggleCollect();
  }

  // Runs the bot's step outside the count (and outside callgrind's collection).
  template <class Step>
  auto LeaveOut(Step step) {
    if (profiling) ToggleCollect();
    const std::uint64_t before = counter.Read();
    auto result = step();
    leftOut += counter.Read() - before;
    if (profiling) ToggleCollect();
    return result;
  }

  void Update(float /*dt*/) override {
    const std::uint64_t now = counter.Read();
    const int objects = GetWorld().ObjectCount();
    const TileManager* road = TileManager::I();
    const Player* runner = Player::Instance();
    // A new road generator is a new scene, whose counts start over.
    const bool sameScene = road && road == lastRoad.Get();
    const int kept = sameScene ? KeptInPools() : 0;
    if (started) {
      if (sameScene) {
        if (road->numberOfActiveRoads + road->numberOfRemovedRoads > roadsLaid) kinds |= Spawn;
        if (road->numberOfRemovedRoads > roadsRemoved) kinds |= Remove;
      }
      if (runner && runner == lastRunner.Get() && runner->IsDead() && !wasDead) kinds |= Fall;
      if (objects > objectsAtStart) kinds |= Made;
      if (objects < objectsAtStart) kinds |= Gone;
      if (sameScene && kept > keptAtStart) kinds |= Back;
      out.kinds.push_back(kinds);
      if (counter.Available()) out.instructions.push_back(now - frameStart - leftOut);
      if (profiling) EndProfilePart();
    } else if (UnderValgrind()) {
      profiling = true;
      ToggleCollect();
    }
    started = true;
    kinds = 0;
    objectsAtStart = objects;
    if (!sameScene) FindPools(road);
    keptAtStart = sameScene ? kept : KeptInPools();
    lastRoad = road;
    lastRunner = runner;
    roadsLaid = road ? road->numberOfActiveRoads + road->numberOfRemovedRoads : 0;
    roadsRemoved = road ? road->numberOfRemovedRoads : 0;
    wasDead = runner && runner->IsDead();
    leftOut = 0;
    frameStart = counter.Read();
  }

 private:
  Engine::HandlerKey Key() const { return Engine::HandlerKey::Tagged(this, 0); }

  // The pools of a new scene's road pieces and falling strips, stocked by the first frame's starts.
  // They go with the scene, so they are found again when the road generator is a new one; plain
  // pointers, since weak handles cost the frames more than all else the meter does.
  void FindPools(const TileManager* road) {
    pools.clear();
    if (!road) return;
    const FallingManager* fallings = FallingManager::Instance();
    for (const Engine::SceneObject* owner : {&road->Object(), fallings ? &fallings->Object() : nullptr}) {
      if (!owner) continue;
      for (const auto& component : owner->Components())
        if (const auto* pool = dynamic_cast<const PiecePool*>(component.get())) pools.emplace_back(pool);
    }
  }
  int KeptInPools() const {
    int kept = 0;
    for (const PiecePool* pool : pools) kept += pool->Kept();
    return kept;
  }

  // Names the part after the frame's kinds, from names made before collecting began.
  void EndProfilePart() const { EndPart(partNames[kinds].c_str()); }


  const InstructionCounter& counter;
  SessionFrames& out;
  bool started = false;
  bool profiling = false;
  unsigned kinds = 0;
  std::vector<std::string> partNames;  // by kinds
  int objectsAtStart = 0;
  int keptAtStart = 0;
  std::vector<const PiecePool*> pools;
  Engine::Ref<const TileManager> lastRoad;
  Engine::Ref<const Player> lastRunner;
  std::int32_t roadsLaid = 0;
  std::int32_t roadsRemoved = 0;
  bool wasDead = false;
  std::uint64_t frameStart = 0;
  std::uint64_t leftOut = 0;  // the bot's share of the frame being counted
};

// The game as `cornerline --headless --bot` sets it up, its settings and quests kept in memory.
SessionFrames PlaySession(const BotSettings& settings, std::uint64_t seed, const InstructionCounter& counter) {
  Engine::LogCapture quiet;
  Engine::Random::Seed(seed);
  SessionFrames frames;
  // Room for every frame up front: the meter's own growth must not land in a frame it measures.
  constexpr std::size_t MostFrames = 1 << 18;
  frames.kinds.reserve(MostFrames);
  if (counter.Available()) frames.instructions.reserve(MostFrames);
  Engine::World world;
  world.EmplaceAppState<Engine::SettingsStore>("");
  world.EmplaceAppState<Quests::Saving::QuestsSaverLoader>("");
  PrepareGame(world, ShippedData());
  Engine::SceneObject& meter = world.CreateObject("FrameMeter");
  meter.MarkSurvivesReload();
  FrameMeter& frameMeter = meter.AddComponent<FrameMeter>(counter, frames);
  world.LoadScene(Game::GameSceneName);
  Engine::HeadlessBackend backend(world);
  Bot bot(world, backend, settings);
  backend.SetPointerSource([&](Engine::World&) { return frameMeter.LeaveOut([&] { return bot.NextPointer(); }); });
  bot.Play(nullptr);
  return frames;  // the world goes first, and the meter with it
}

// The frames of a session profiled under callgrind: one part per frame, in order, its
// description naming the frame's kinds and its totals line the frame's instructions. Empty,
// with the reason in `error`, when the file cannot be read as such.
SessionFrames ReadProfile(const std::string& path, std::string& error) {
  SessionFrames frames;
  std::ifstream file(path);
  if (!file) {
    error = "cannot open the profile " + path;
    return frames;
  }
  constexpr std::string_view DescLine = "desc: Trigger: Client Request: ";
  constexpr std::string_view TotalsLine = "totals: ";
  bool inFrame = false;
  std::string line;
  while (std::getline(file, line)) {
    const std::string_view text = line;
    if (text.starts_with(DescLine)) {
      const std::string_view desc = text.substr(DescLine.size());
      inFrame = desc.starts_with(FramePrefix);
      if (inFrame) frames.kinds.push_back(KindsOf(desc.substr(FramePrefix.size())));
    } else if (inFrame && text.starts_with(TotalsLine)) {
      frames.instructions.push_back(std::strtoull(line.c_str() + TotalsLine.size(), nullptr, 10));
      inFrame = false;
    }
  }
  if (frames.kinds.empty() || frames.instructions.size() != frames.kinds.size()) {
    error = "the profile " + path + " holds no parts of frames, or parts without totals";
    return {};
  }
  return frames;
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

// The costliest frames that are not scene loads, and per kind how many frames had it and what
// the dearest of them cost, to read next to the counters.
void PrintCostliest(const SessionFrames& frames, std::size_t shown) {
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < frames.kinds.size(); ++i)
    if (!(frames.kinds[i] & Load)) order.push_back(i);
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return frames.instructions[a] > frames.instructions[b]; });
  std::printf("costliest frames (scene loads apart):\n");
  for (std::size_t i = 0; i < std::min(shown, order.size()); ++i)
    std::printf("  frame %6zu %9llu  %s\n", order[i] + 1,
                static_cast<unsigned long long>(frames.instructions[order[i]]),
                KindsText(frames.kinds[order[i]]).c_str());
  const std::uint64_t median = Median([&] {
    std::vector<std::uint64_t> played;
    for (std::size_t i : order) played.push_back(frames.instructions[i]);
    return played;
  }());
  std::printf("frames over 3x the median (%llu), by their kinds:\n", static_cast<unsigned long long>(median));
  std::vector<std::pair<unsigned, int>> over;
  for (std::size_t i : order) {
    if (frames.instructions[i] <= 3 * median) break;
    auto found = std::find_if(over.begin(), over.end(), [&](const auto& o) { return o.first == frames.kinds[i]; });
    if (found == over.end())
      over.push_back({frames.kinds[i], 1});
    else
      ++found->second;
  }
  for (const auto& [kinds, count] : over) std::printf("  %6d  %s\n", count, KindsText(kinds).c_str());
  std::printf("per kind (frames with it, median and max instructions):\n");
  for (std::size_t bit = 0; bit < std::size(KindNames); ++bit) {
    std::vector<std::uint64_t> costs;
    for (std::size_t i = 0; i < frames.kinds.size(); ++i)
      if (frames.kinds[i] & (1u << bit)) costs.push_back(frames.instructions[i]);
    std::printf("  %-7s %6zu %9llu %9llu\n", std::string(KindNames[bit]).c_str(), costs.size(),
                static_cast<unsigned long long>(Median(costs)), static_cast<unsigned long long>(Max(costs)));
  }
}

void Report(benchmark::State& state, const SessionFrames& frames) {
  std::vector<std::uint64_t> steady, played, loads;
  for (std::size_t i = 0; i < frames.instructions.size(); ++i) {
    const unsigned kinds = frames.kinds[i];
    (kinds & Load ? loads : played).push_back(frames.instructions[i]);
    if (kinds == 0) steady.push_back(frames.instructions[i]);
  }
  const double steadySum = std::accumulate(steady.begin(), steady.end(), 0.0);
  const std::uint64_t median = Median(played);
  state.counters["steady_frame_instructions"] = steady.empty() ? 0.0 : steadySum / double(steady.size());
  state.counters["median_steady_frame"] = static_cast<double>(Median(steady));
  state.counters["median_frame"] = static_cast<double>(median);
  state.counters["max_frame"] = static_cast<double>(Max(played));
  state.counters["worst_over_median"] = median ? double(Max(played)) / double(median) : 0.0;
  state.counters["max_load_frame"] = static_cast<double>(Max(loads));
  PrintCostliest(frames, 12);
}

void BM_FrameInstructions(benchmark::State& state) {
  const BotSettings settings{.sigma = 0.25, .runs = 20};
  constexpr std::uint64_t Seed = 1;
  const char* profile = std::getenv("CORNERLINE_FRAME_PROFILE");
  InstructionCounter counter;
  for (auto _ : state) {
    SessionFrames frames;
    std::string error;
    if (profile)
      frames = ReadProfile(profile, error);
    else
      frames = PlaySession(settings, Seed, counter);
    if (!error.empty()) {
      state.SkipWithError(error.c_str());
      break;
    }
    state.counters["frames"] = static_cast<double>(frames.kinds.size());
    state.counters["steady_frames"] = static_cast<double>(std::count(frames.kinds.begin(), frames.kinds.end(), 0u));
    if (frames.instructions.empty()) {
      std::string label = "instruction counter unavailable (" + counter.UnavailableBecause() + ")";
      if (UnderValgrind()) label += "; callgrind holds a part per frame: read it with CORNERLINE_FRAME_PROFILE";
      state.SetLabel(label);
      continue;
    }
    Report(state, frames);
  }
}
BENCHMARK(BM_FrameInstructions)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
