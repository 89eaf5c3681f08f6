// The tutorial screen at a run's start: its demonstration, played by the engine's clock, and the
// ways it closes.
#include <gtest/gtest.h>

#include <string>

#include "core/app_settings.h"
#include "core/game_manager.h"
#include "platform/scene/transform.h"
#include "platform/storage/settings_store.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/image.h"
#include "platform/ui/toggle.h"
#include "ui/scenarios/screen_flow_fixture.h"
#include "ui/tutorial_popup.h"

namespace {

using Engine::Vec2;
using Testing::Journal;

constexpr const char* Tutorial = "UIManager/TutorialPopup";
constexpr const char* Close = "UIManager/TutorialPopup/CloseButton";
constexpr const char* OptOut = "UIManager/TutorialPopup/Toggle";
constexpr const char* Perfect = "UIManager/TutorialPopup/Demonstration/PerfectTap";
constexpr const char* TapPoint = "UIManager/TutorialPopup/Demonstration/TapPoint";

// The tutorial's first showing, with waits long enough to look at each step in its middle: the
// intro ends 2.25 s after the screen shows; in each loop the car reaches the first corner at 1.5 s
// and the second at 6.5 s, the hand presses from 3.0 (8.0) to 3.5 (8.5) s and lets go at 4.0
// (9.0) s, and the loop lasts 11.5 s. The label fades for 3 s, longer than the way between the
// corners, so the second arrival comes while the first fade still runs.
class TutorialTest : public Testing::ScreenFlowTest {
 protected:
  static constexpr double IntroEnd = 2.25, LoopLength = 11.5;

  void SetUp() override {
    Game::TutorialMotion& motion = data.screens.tutorial;
    for (float* seconds :
         {&motion.initialDelay, &motion.overlayFadeTime, &motion.afterOverlayFadeWait, &motion.strokeAppearTime,
          &motion.wayAppearTime, &motion.beforeCarMoveDelay, &motion.beforeHandBringDelay, &motion.handBringTime,
          &motion.handBeforePressDelay, &motion.handPressTime, &motion.handPressedTime, &motion.endLoopDelay})
      *seconds = 0.5f;
    motion.wayAppearDelay = 0.25f;
    motion.carMoveTime = 1;
    motion.perfectTapDisappearTime = 3;
    UseEvenRoad();
    Launch();
    Play(Testing::Paths::StartPlay);
    Take();
    ASSERT_TRUE(Shown(Tutorial)) << "the first run starts with the tutorial";
  }

  TutorialPopup& Popup() const { return *ComponentAt<TutorialPopup>(Tutorial); }
  Engine::RectTransform& Car() const { return *Popup().car->Object().GetComponent<Engine::RectTransform>(); }
  int LiveTweens() { return world.System<Engine::TweenManager>().LiveCount(); }
  // Game time since the tutorial showed.
  void RunTo(double seconds) {
    backend.RunSeconds(seconds - elapsed);
    elapsed = seconds;
  }
  float PerfectAlpha() const { return ComponentAt<Engine::Label>(Perfect)->GetColor().a; }
  bool StoredOptOut() const { return AppSettings::Store()->HasKey(GameManager::DontShoTutorialPref); }

  double elapsed = 0;
};

// The label shows, opaque white, at each arrival before the press, and fades only after the press
// has been held; the tap point pulses from each arrival until the press is held.
TEST_F(TutorialTest, PerfectShowsAtEachArrivalAndFadesAfterThePressIsHeld) {
  const TutorialPopup& tutorial = Popup();
  for (const double arrival : {IntroEnd + 1.5, IntroEnd + 6.5}) {
    SCOPED_TRACE("the arrival at " + std::to_string(arrival) + " s");
    RunTo(arrival - 0.25);
    EXPECT_FALSE(Shown(TapPoint));
    RunTo(arrival + 0.25);
    ASSERT_TRUE(Shown(Perfect));
    EXPECT_EQ(ComponentAt<Engine::Label>(Perfect)->GetColor(), Engine::Color(1, 1, 1, 1));
    EXPECT_TRUE(Shown(TapPoint));
    EXPECT_TRUE(tutorial.tapPointSeq.IsPlaying());
    RunTo(arrival + 2.25);  // pressing
    EXPECT_EQ(PerfectAlpha(), 1) << "no fade before the press has been held";
    EXPECT_EQ(Popup().hand->GetTransform().LocalScale(), Engine::Vec3(0.9f, 0.9f, 1));
    EXPECT_FALSE(tutorial.tapPointSeq.IsPlaying()) << "paused at the press";
    RunTo(arrival + 3.0);  // let go half a second ago
    EXPECT_FALSE(Shown(TapPoint));
    EXPECT_GT(PerfectAlpha(), 0);
    EXPECT_LT(PerfectAlpha(), 1);
  }
  RunTo(IntroEnd + 9.0 + 3.25);
  EXPECT_FALSE(Shown(Perfect)) << "hidden once its fade is over";
}

// The car turns at the press, and every loop starts over from the start positions at full size.
TEST_F(TutorialTest, EachLoopBeginsWithTheCarAndTheHandAtTheirStart) {
  const TutorialPopup& tutorial = Popup();
  RunTo(0.25);
  EXPECT_EQ(Car().AnchoredPosition(), tutorial.carStartPos);
  EXPECT_EQ(tutorial.hand->AnchoredPosition(), tutorial.handMovePoints[0]);
  RunTo(IntroEnd + 3.75);
  EXPECT_EQ(Car().AnchoredPosition(), tutorial.firstTurnPos);
  EXPECT_EQ(Car().Rotation(), tutorial.carLeft.rotation) << "turned at the press";
  for (int loop = 1; loop <= 2; ++loop) {
    SCOPED_TRACE("loop " + std::to_string(loop + 1));
    RunTo(IntroEnd + LoopLength * loop - 0.25);
    EXPECT_EQ(Car().AnchoredPosition(), tutorial.carEndPos) << "waiting at the end";
    EXPECT_EQ(Car().Rotation(), tutorial.carRight.rotation);
    RunTo(IntroEnd + LoopLength * loop + 0.25);
    EXPECT_EQ(Car().AnchoredPosition(), tutorial.carStartPos);
    EXPECT_EQ(tutorial.hand->AnchoredPosition(), tutorial.handMovePoints[0]);
    EXPECT_EQ(tutorial.hand->GetTransform().LocalScale(), Engine::Vec3(1, 1, 1));
  }
}

// Closed in the middle of the intro, nothing of the demonstration moves on, and the tweens other
// screens held (a pulsation waiting, paused) are gone as well: closing kills every tween.
TEST_F(TutorialTest, ClosingDuringTheIntroStopsEveryTweenOfTheGame) {
  float pulse = 1;
  const Engine::TweenHandle paused = Engine::Tween::To([&] { return pulse; }, [&](float v) { pulse = v; }, 2.0f, 0.5f,
                                                       {.loops = -1, .autoPlay = false});
  RunTo(1.25);  // the backdrop fading in
  const Engine::Color backdrop = Popup().overlay->GetColor();
  ASSERT_GT(backdrop.a, 0);
  const Vec2 outline = Popup().strokeMask->AnchorMax();
  Press(Close);
  EXPECT_EQ(Take(), (Journal{"ButtonClicked"}));
  EXPECT_FALSE(Shown(Tutorial));
  EXPECT_EQ(LiveTweens(), 0);
  EXPECT_FALSE(paused.IsActive());
  RunTo(20);
  EXPECT_EQ(Popup().overlay->GetColor(), backdrop);
  EXPECT_EQ(Popup().strokeMask->AnchorMax(), outline);
  EXPECT_EQ(Car().AnchoredPosition(), Popup().carStartPos);
}

struct CloseCase {
  const char* name;
  bool optOut;
  bool byStartingTheRun;  // a tap on the road instead of the close control
};
void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.name; }

class TutorialCloseTest : public TutorialTest, public ::testing::WithParamInterface<CloseCase> {};

// The toggle's state decides whether the opt-out is stored, whichever way the screen goes: by its
// close control, or by the tap that starts the run, which passes through the screen to the road.
// The run's overlay, faded out under the screen, comes back.
TEST_P(TutorialCloseTest, TheOptOutIsStoredOnlyWithTheToggleOn) {
  const Engine::FadeGroup& overlay = *ComponentAt<Engine::FadeGroup>(Testing::Paths::Overlay);
  EXPECT_EQ(overlay.Alpha(), 0);
  RunTo(IntroEnd + 2);
  if (GetParam().optOut) Press(OptOut);
  EXPECT_EQ(ComponentAt<Engine::Toggle>(OptOut)->IsOn(), GetParam().optOut);
  EXPECT_FALSE(StoredOptOut()) << "the toggle alone stores nothing";
  if (GetParam().byStartingTheRun) {
    Tap();
    EXPECT_FALSE(Shown(Testing::Paths::TapToPlay)) << "the tap started the run";
  } else {
    Press(Close);
  }
  EXPECT_FALSE(Shown(Tutorial));
  EXPECT_EQ(overlay.Alpha(), 1);
  EXPECT_EQ(LiveTweens(), 0);
  EXPECT_EQ(StoredOptOut(), GetParam().optOut);
  EXPECT_EQ(AppSettings::Store()->GetInt(GameManager::DontShoTutorialPref), GetParam().optOut ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, TutorialCloseTest,
                         ::testing::Values(CloseCase{"CloseWithTheToggleOff", false, false},
                                           CloseCase{"CloseWithTheToggleOn", true, false},
                                           CloseCase{"StartTheRunWithTheToggleOff", false, true},
                                           CloseCase{"StartTheRunWithTheToggleOn", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
