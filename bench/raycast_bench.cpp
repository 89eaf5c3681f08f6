// Rays cast straight down at a zig-zag road of 200 pieces: the runner casts a few of these every
// frame from its probe points, so each must stay well under a microsecond.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/random.h"
#include "platform/scene/world.h"

namespace {

constexpr int PieceCount = 200;
constexpr float RoadWidth = 5;
constexpr float ProbeHeight = 3;  // just above the road's top at 2.5

struct Road {
  Engine::LogCapture quiet;
  Engine::World world;
  Engine::Physics& physics = world.System<Engine::Physics>();
  std::vector<Engine::Vec3> onRoad, offRoad;

  Road() {
    Engine::Random::Seed(7);
    Engine::Vec3 cursor{};  // where the next stretch starts, on the road's centre line
    std::vector<Engine::Vec3> centreLine;
    for (int i = 0; i < PieceCount; ++i) {
      const bool alongX = i % 2 == 0;
      const auto length = static_cast<float>(Engine::Random::Range(3, 16));
      const Engine::Vec3 direction = alongX ? Engine::Vec3::Right() : Engine::Vec3::Forward();
      const Engine::Vec3 centre = cursor + direction * (length / 2);
      // Pieces are made along local z and turned a quarter for the +x stretches, as the game does.
      Engine::SceneObject& piece = world.CreateObject("piece");
      piece.GetTransform().SetPosition(centre);
      piece.GetTransform().SetYaw(alongX ? 90.0f : 0.0f);
      piece.AddComponent<Engine::BoxCollider>().SetSize({RoadWidth, 5, length});
      for (float t = 0.1f; t < 1; t += 0.2f) centreLine.push_back(cursor + direction * (length * t));
      cursor += direction * length;
    }

    // Points along the road with some sideways spread, and points scattered over the road's whole
    // area; each is sorted by what a ray there really does.
    for (Engine::Vec3 p : centreLine) {
      p += {Engine::Random::Range(-2.0f, 2.0f), ProbeHeight, Engine::Random::Range(-2.0f, 2.0f)};
      (physics.RaycastDown(p) ? onRoad : offRoad).push_back(p);
    }
    while (offRoad.size() < onRoad.size()) {
      Engine::Vec3 p{Engine::Random::Range(-5.0f, cursor.x + 5), ProbeHeight, Engine::Random::Range(-5.0f, cursor.z + 5)};
      if (!physics.RaycastDown(p)) offRoad.push_back(p);
    }
    if (onRoad.empty()) {
      std::fputs("raycast bench: no probe point hit the road\n", stderr);
      std::abort();
    }
  }
};

void CastAt(benchmark::State& state, bool onRoad) {
  Road road;
  const std::vector<Engine::Vec3>& origins = onRoad ? road.onRoad : road.offRoad;
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(road.physics.RaycastDown(origins[next], 10.0f));
    if (++next == origins.size()) next = 0;
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_RaycastDownOnRoad(benchmark::State& state) { CastAt(state, true); }
void BM_RaycastDownOffRoad(benchmark::State& state) { CastAt(state, false); }

// The runner moves every frame, so the first ray of a frame looks over every box for a move.
void BM_RaycastDownAfterAMove(benchmark::State& state) {
  Road road;
  Engine::SceneObject& runner = road.world.CreateObject("runner");
  std::size_t next = 0;
  for (auto _ : state) {
    runner.GetTransform().SetPosition(road.onRoad[next]);
    benchmark::DoNotOptimize(road.physics.RaycastDown(road.onRoad[next], 10.0f));
    if (++next == road.onRoad.size()) next = 0;
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_RaycastDownOnRoad)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_RaycastDownOffRoad)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_RaycastDownAfterAMove)->Unit(benchmark::kNanosecond);

}  // namespace
