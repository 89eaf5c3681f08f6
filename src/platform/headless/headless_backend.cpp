#include "platform/headless/headless_backend.h"

namespace Engine {

HeadlessBackend::HeadlessBackend(World& world_, float frameTime_) : world(world_), frameTime(frameTime_) {}

void HeadlessBackend::Step() {
  std::uint64_t frame = world.FrameCount() + 1;
  bool tap = scriptedTaps.erase(frame) > 0;
  if (tapSource && tapSource(world)) tap = true;
  world.GetInput().BeginFrame(tap);
  world.Frame(frameTime);
}

void HeadlessBackend::RunFrames(int count) {
  for (int i = 0; i < count; ++i) Step();
}

void HeadlessBackend::RunSeconds(double seconds) {
  double end = world.Time() + seconds - 1e-9;
  while (world.Time() < end) Step();
}

}  // namespace Engine
