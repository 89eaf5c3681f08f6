#pragma once

#include <string_view>
#include <vector>

#include "platform/math/vec2.h"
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

// The tutorial screen's demonstration: its waits and motions (seconds) and where the car and the
// hand go (anchored positions in canvas units, from the middle of the 1080 x 1920 demonstration).
struct TutorialMotion {
  float initialDelay = 0;
  float overlayFadeTime = 0;
  float afterOverlayFadeWait = 0;
  float strokeAppearTime = 0;
  float wayAppearTime = 0;
  float wayAppearDelay = 0;
  float beforeCarMoveDelay = 0;
  float carMoveTime = 0;
  float beforeHandBringDelay = 0;
  float handBringTime = 0;
  float handBeforePressDelay = 0;
  float handPressTime = 0;
  float handPressedTime = 0;
  float perfectTapDisappearTime = 0;
  float endLoopDelay = 0;
  Engine::Vec2 carStartPos;
  Engine::Vec2 firstTurnPos;
  Engine::Vec2 secondTurnPos;
  Engine::Vec2 carEndPos;
  // Resting, ready above the tap point, pressing it.
  std::vector<Engine::Vec2> handMovePoints;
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
  TutorialMotion tutorial;
};

inline constexpr const char* ScreensFile = "screens.json";

// The screens file's text; `file` is how complaints name it.
ScreensData ReadScreensData(std::string_view text, std::string_view file);

}  // namespace Game
