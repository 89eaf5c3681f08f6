#pragma once

#include <functional>

#include "platform/math/vec3.h"

namespace Engine {

// What the player did this frame. The backend fills it in before each frame; the game only reads.
class Input {
 public:
  // The primary pointer (mouse button, first touch, or the space bar) went down this frame.
  bool PointerWentDown() const { return pointerWentDown; }
  // Screen position of the primary pointer in pixels, origin top-left.
  float PointerX() const { return pointerX; }
  float PointerY() const { return pointerY; }
  // Whether that pointer is over an interface element, by the same hit test buttons use.
  bool IsPointerOverUI(int pointerId) const { return overUI && overUI(pointerId); }

  void BeginFrame(bool wentDown, float x = 0, float y = 0) {
    pointerWentDown = wentDown;
    pointerX = x;
    pointerY = y;
  }
  void SetOverUITest(std::function<bool(int)> test) { overUI = std::move(test); }

 private:
  bool pointerWentDown = false;
  float pointerX = 0, pointerY = 0;
  std::function<bool(int)> overUI;
};

}  // namespace Engine
