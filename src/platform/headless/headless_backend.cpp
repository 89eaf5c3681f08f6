/*
 * Advances the world one frame at a time on pointer input gathered from several places. TapAt,
 * PressAt and ReleaseAt only edit nextPointer; Step adds the taps to it, lets pointerSource
 * replace the result, and hands it to the world's input before running the frame.
 */
#include "platform/headless/headless_backend.h"

#include "platform/audio/audio_system.h"
#include "platform/ui/ui_system.h"

namespace Engine {

HeadlessBackend::HeadlessBackend(World& world_, float frameTime_, ScreenInfo screen_)
    : world(world_),
      sounds(world_.System<AudioSystem>().Install<SoundRecorder>()),
      clipboard(world_.AppState<ClipboardSlot>().Install<KeptClipboard>()),
      frameTime(frameTime_) {
  SetScreen(screen_);
}

void HeadlessBackend::SetScreen(const ScreenInfo& wanted) {
  world.System<UISystem>().SetScreen(wanted);
  screen = world.System<UISystem>().Screen();
}

Vec2 HeadlessBackend::ScreenCentre() const {
  return {static_cast<float>(screen.width) * 0.5f, static_cast<float>(screen.height) * 0.5f};
}

void HeadlessBackend::TapAt(Vec2 screenPixel) {
  nextPointer.wentDown = nextPointer.wentUp = true;
  nextPointer.position = screenPixel;
}

void HeadlessBackend::PressAt(Vec2 screenPixel) {
  nextPointer.wentDown = true;
  nextPointer.position = screenPixel;
}

void HeadlessBackend::ReleaseAt(Vec2 screenPixel) {
  nextPointer.wentUp = true;
  nextPointer.position = screenPixel;
}

void HeadlessBackend::Step() {
  std::uint64_t frame = world.FrameCount() + 1;
  // Erasing the entry while testing it makes a scripted tap fire once.
  bool tap = !scriptedTaps.empty() && scriptedTaps.erase(frame) > 0;
  if (tapSource && tapSource(world)) tap = true;
  PointerFrame pointer = nextPointer;
  // Down and up together leave held false; a frame with neither keeps the earlier value.
  if (pointer.wentDown || pointer.wentUp) held = pointer.wentDown && !pointer.wentUp;
  pointer.held = held;
  if (tap) pointer = WithTap(pointer, ScreenCentre());
  if (tapAtSource)
    if (const std::optional<Vec2> at = tapAtSource(world)) pointer = WithTap(pointer, *at);
  if (pointerSource)
    if (const std::optional<PointerFrame> given = pointerSource(world)) {
      pointer = *given;
      held = given->held;
    }
  // The position carries over, but the down and up flags last one frame.
  nextPointer = {.position = pointer.position};
  world.GetInput().BeginFrame(pointer);
  world.Frame(frameTime);
}

void HeadlessBackend::RunFrames(int count) {
  for (int i = 0; i < count; ++i) Step();
}

void HeadlessBackend::RunSeconds(double seconds) {
  // The margin absorbs rounding: if the clock sums to 0.9999999999 for one second, no additional
  // frame runs.
  double end = world.Time() + seconds - 1e-9;
  while (world.Time() < end) Step();
}

}  // namespace Engine
