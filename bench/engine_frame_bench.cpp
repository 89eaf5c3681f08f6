// One engine frame with many live objects, each running an update and a routine: the budget a
// busy run's frame must fit in on a phone.
#include <benchmark/benchmark.h>

#include "platform/log.h"
#include "platform/routines/behaviour.h"
#include "platform/routines/routine.h"
#include "platform/scene/world.h"

namespace {

class Spinner : public Engine::Behaviour {
 public:
  void Start() override { StartRoutine(Pulse(), "Pulse"); }
  void Update(float dt) override {
    Engine::Vec3 p = GetTransform().LocalPosition();
    p.x += speed * dt;
    GetTransform().SetLocalPosition(p);
  }

 private:
  Engine::Routine Pulse() {
    while (true) {
      speed = -speed;
      co_await Engine::NextFrame();
    }
  }
  float speed = 1;
};

void BM_FrameWithLiveObjects(benchmark::State& state) {
  Engine::LogCapture quiet;
  Engine::World world;
  const int count = static_cast<int>(state.range(0));
  world.Build([&] {
    for (int i = 0; i < count; ++i) world.CreateObject("spinner").AddComponent<Spinner>();
  });
  world.Frame(1.0f / 60.0f);  // every Start runs here, outside the timing
  for (auto _ : state) world.Frame(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithLiveObjects)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
