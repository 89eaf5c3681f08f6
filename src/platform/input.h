#pragma once


#include "platform/function.h"
#include "platform/math/vec2.h"

namespace Engine {

// The primary pointer (mouse button, first touch, or the space bar) during one frame, as the
// backend saw it before the frame began. A tap shorter than a frame both goes down and comes up.
struct PointerFrame {
  bool wentDown = false;
  bool held = false;  // down once the frame's events are in: pressed now or before, not released
  bool wentUp = false;
  Vec2 position;      // screen pixels, origin top-left

  // Down and up in the same frame at a point: a scripted tap.
  static constexpr PointerFrame Tap(Vec2 at) { return {true, false, true, at}; }
};

// A scripted tap joining what the pointer does anyway: on an idle pointer it taps the point; on a
// busy one it only makes sure the pointer goes down, where it is.
constexpr PointerFrame WithTap(PointerFrame pointer, Vec2 at) {
  if (!pointer.wentDown && !pointer.held && !pointer.wentUp) return PointerFrame::Tap(at);
  pointer.wentDown = true;
  return pointer;
}

// What the player did this frame. The backend fills it in before each frame; the game only reads.
class Input {
 public:
  bool PointerWentDown() const { return pointer.wentDown; }
  bool PointerHeld() const { return pointer.held; }
  bool PointerWentUp() const { return pointer.wentUp; }
  // Screen position of the primary pointer in pixels, origin top-left.
  Vec2 PointerPosition() const { return pointer.position; }
  float PointerX() const { return pointer.position.x; }
  float PointerY() const { return pointer.position.y; }
  const PointerFrame& Pointer() const { return pointer; }
  // Whether that pointer is over an interface element, by the same hit test buttons use.
  bool IsPointerOverUI(int pointerId) const { return overUI && overUI(pointerId); }

  void BeginFrame(const PointerFrame& frame) { pointer = frame; }
  // A tap at (x, y) when wentDown, else no pointer at all.
  void BeginFrame(bool wentDown, float x = 0, float y = 0) {
    pointer = wentDown ? PointerFrame::Tap({x, y}) : PointerFrame{.position = {x, y}};
  }
  void SetOverUITest(Engine::Function<bool(int)> test) { overUI = std::move(test); }

 private:
  PointerFrame pointer;
  Engine::Function<bool(int)> overUI;
};

}  // namespace Engine
