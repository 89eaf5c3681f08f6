#pragma once

namespace Engine {

// The screen the interface is laid out on, in pixels; the insets keep controls clear of notches,
// rounded corners and system bars (zero on the desktop).
struct ScreenInfo {
  int width = 1080, height = 1920;
  float safeLeft = 0, safeTop = 0, safeRight = 0, safeBottom = 0;

  bool operator==(const ScreenInfo&) const = default;
};

}  // namespace Engine
