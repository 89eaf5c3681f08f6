// Road pieces come and go all run long. Creating and destroying a handful of objects, and hiding
// and showing them (what a pool of reused pieces does), must stay cheap; the counters say how
// many heap allocations each round makes, which is what a phone's frame budget feels first.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "platform/log.h"
#include "platform/routines/behaviour.h"
#include "platform/routines/routine_scheduler.h"
#include "platform/scene/world.h"
#include "platform/tween/tween_manager.h"

namespace {
long allocations = 0;
}  // namespace

// Every plain form is replaced, so that each allocation is counted and freed the same way. All stay
// out of line: inlined, the compiler would see malloc() meet a delete and warn.
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  ++allocations;
  return std::malloc(size ? size : 1);
}
[[gnu::noinline]] void* operator new(std::size_t size) {
  if (void* p = operator new(size, std::nothrow)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) { return operator new(size); }
[[gnu::noinline]] void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return operator new(size, std::nothrow);
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

constexpr int PieceCount = 10;
constexpr float FrameTime = 1.0f / 60.0f;

// Three components as a road piece has them: one that moves, one that follows, one that only holds data.
class Mover : public Engine::Component {
 public:
  void Update(float dt) override {
    Engine::Vec3 p = GetTransform().LocalPosition();
    p.y -= dt;
    GetTransform().SetLocalPosition(p);
  }
};
class Follower : public Engine::Component {
 public:
  void LateUpdate(float dt) override { seen += dt; }
  float seen = 0;
};
class Marker : public Engine::Component {
 public:
  int id = 0;
};

// A reused piece starts a routine each time it is shown, as a road piece starts its fall.
class Blinker : public Engine::Behaviour {
 public:
  void OnEnable() override { StartRoutine(Blink(), "Blink"); }

 private:
  Engine::Routine Blink() {
    co_await Engine::NextFrame();
    ++blinks;
  }
  int blinks = 0;
};

// The game's world has its routines and tweens running, so destroying tells both.
struct ChurnWorld {
  Engine::LogCapture quiet;
  Engine::World world;
  std::vector<Engine::SceneObject*> pieces;

  ChurnWorld() {
    world.System<Engine::RoutineScheduler>();
    world.System<Engine::TweenManager>();
    pieces.reserve(PieceCount);
  }
};

// Out of line, so that a callgrind run (callgrind_annotate --inclusive=yes --tree=caller) gives
// each step's instructions and calls.
template <class Third = Marker>
[[gnu::noinline]] void CreatePieces(ChurnWorld& churn) {
  churn.world.Build([&] {
    for (int i = 0; i < PieceCount; ++i) {
      Engine::SceneObject& piece = churn.world.CreateObject("RoadPiece");
      piece.AddComponent<Mover>();
      piece.AddComponent<Follower>();
      piece.AddComponent<Third>();
      churn.pieces.push_back(&piece);
    }
  });
}

[[gnu::noinline]] void DestroyPieces(ChurnWorld& churn) {
  for (Engine::SceneObject* piece : churn.pieces) churn.world.Destroy(*piece);
  churn.pieces.clear();
  churn.world.Frame(FrameTime);
}

[[gnu::noinline]] void HideAndShowPieces(ChurnWorld& churn) {
  for (Engine::SceneObject* piece : churn.pieces) piece->SetActive(false);
  for (Engine::SceneObject* piece : churn.pieces) piece->SetActive(true);
  churn.world.Frame(FrameTime);
}

void BM_CreateAndDestroyPieces(benchmark::State& state) {
  ChurnWorld churn;
  CreatePieces(churn);  // the first round grows the world's lists to size
  DestroyPieces(churn);
  long created = 0, destroyed = 0;
  for (auto _ : state) {
    const long before = allocations;
    CreatePieces(churn);
    const long between = allocations;
    DestroyPieces(churn);
    created += between - before;
    destroyed += allocations - between;
  }
  const auto rounds = static_cast<double>(state.iterations());
  state.counters["allocs_create"] = static_cast<double>(created) / rounds;
  state.counters["allocs_destroy"] = static_cast<double>(destroyed) / rounds;
}
BENCHMARK(BM_CreateAndDestroyPieces)->Unit(benchmark::kMicrosecond);

void BM_HideAndShowPieces(benchmark::State& state) {
  ChurnWorld churn;
  CreatePieces(churn);
  HideAndShowPieces(churn);
  long made = 0;
  for (auto _ : state) {
    const long before = allocations;
    HideAndShowPieces(churn);
    made += allocations - before;
  }
  state.counters["allocs"] = static_cast<double>(made) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HideAndShowPieces)->Unit(benchmark::kMicrosecond);

// Each round's allocations include the routines' own frames, one per piece.
void BM_ReusePiecesWithRoutines(benchmark::State& state) {
  ChurnWorld churn;
  CreatePieces<Blinker>(churn);
  HideAndShowPieces(churn);
  long made = 0;
  for (auto _ : state) {
    const long before = allocations;
    HideAndShowPieces(churn);
    made += allocations - before;
  }
  state.counters["allocs"] = static_cast<double>(made) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ReusePiecesWithRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace
