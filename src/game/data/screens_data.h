#pragma once

#include <string_view>

#include "platform/math/vec3.h"
#include "platform/tween/curve.h"

namespace Game {

// The in-run notice's motion and colours: it drifts up and grows while it shows, then fades.
struct NoticeMotion {
  float beforeDisappearTime = 0;  // seconds fully opaque
  float disappearTime = 0;        // seconds of the fade from alpha 1
  float moveYSpeed = 0;           // canvas units per second, upward
  float increaseScaleAmount = 0;  // added to the scale per second
  Engine::Color dangeroadStartColor;
  Engine::Color hypermodeStartColor;
};

// The screens file: the waits, blinks, counts and motions of the screens.
struct ScreensData {
  // Between a fall and the screen that follows it.
  float postGamePopupAppearDelay = 0;
  // Progress over time 0..1 of the dialogs' appear animation; it may overshoot.
  Engine::Curve popupAppearAnimationCurve;
  float tapToPlayShowTime = 0;
  float tapToPlayHideTime = 0;
  NoticeMotion notice;
  // Before each count of the post-game screen, and the count's length.
  float beforeTranslateDelay = 0;
  float translateTime = 1;
  float newBestAppearTime = 0;
  float newBestInitialScale = 1;
};

inline constexpr const char* ScreensFile = "screens.json";

// The screens file's text; `file` is how complaints name it.
ScreensData ReadScreensData(std::string_view text, std::string_view file);

}  // namespace Game
