/*
 * Launches the game, starts a run and checks what is shown over it: the blinking call to tap, the
 * score, the dangeroad mark and the notice. The backend advances time and delivers taps, while the
 * tests read visibility, text, colour and position by scene path. Blink times and notice colours
 * are read from the fixture's data, not written here.
 */
#include <gtest/gtest.h>

#include "core/event_manager.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "scoring/hypermode.h"
#include "ui/scenarios/screen_flow_fixture.h"

namespace {

using namespace Testing::Paths;

class GameOverlayTest : public Testing::ScreenFlowTest {
 protected:
  void SetUp() override {
    UseEvenRoad();
    Launch();
    Play(StartPlay);
  }
  float ShowTime() const { return data.screens.tapToPlayShowTime; }
  float HideTime() const { return data.screens.tapToPlayHideTime; }
};

TEST_F(GameOverlayTest, TheCallBlinksUntilTheFirstTapAndNothingBringsItBack) {
  ASSERT_TRUE(Shown(TapToPlay));
  // Stops 0.05 s before the switch, and the next 0.1 s ends 0.05 s after it, so neither check
  // depends on the exact frame of the change.
  backend.RunSeconds(ShowTime() - 0.05);
  EXPECT_TRUE(Shown(TapToPlay));
  backend.RunSeconds(0.1);
  EXPECT_FALSE(Shown(TapToPlay)) << "its hidden phase";
  backend.RunSeconds(HideTime());
  EXPECT_TRUE(Shown(TapToPlay)) << "shown again";

  backend.RunSeconds(ShowTime() * 0.5);
  Tap();
  EXPECT_FALSE(Shown(TapToPlay)) << "the first tap hides it at once, even mid-phase";
  TurnAt(0.6f);  // a yellow turn
  TurnAt(0);
  backend.RunSeconds(2 * (ShowTime() + HideTime()));
  EXPECT_FALSE(Shown(TapToPlay)) << "the blink is over for the run";
  EXPECT_EQ(TextAt(OverlayScore), "3") << "a yellow turn's point, then a green's two";
}

TEST_F(GameOverlayTest, ADangeroadShowsItsMarkAndNoticeAtOnceAndHypermodeOnlyItsNotice) {
  Tap();
  EXPECT_FALSE(Shown(DangeroadIcon));
  EXPECT_FALSE(Shown(Notice));
  const auto* notice = ComponentAt<Engine::Label>(Notice);
  const auto* place = ComponentAt<Engine::RectTransform>(Notice);
  // Copied before the notice moves, because place reads the live position and the later checks
  // need the resting one.
  const Engine::Vec2 start = place->AnchoredPosition();

  EventManager::Instance()->OnDangeroadCreated();
  EXPECT_TRUE(Shown(DangeroadIcon));
  EXPECT_TRUE(Shown(Notice));
  EXPECT_EQ(notice->Text(), "dangeroad!");
  EXPECT_EQ(notice->GetColor(), data.screens.notice.dangeroadStartColor);

  Frames(20);
  EXPECT_GT(place->AnchoredPosition().y, start.y) << "it drifts up";
  Hypermode::Instance()->SetIsEnoughStreak(true);
  EXPECT_EQ(notice->Text(), "hypermode!");
  EXPECT_EQ(notice->GetColor(), data.screens.notice.hypermodeStartColor);
  EXPECT_EQ(place->AnchoredPosition(), start) << "a second notice starts over";
  EXPECT_TRUE(Shown(DangeroadIcon)) << "the mark stays for the run";

  // Counted from the hypermode notice, which restarted the sequence, with 0.1 s of margin.
  backend.RunSeconds(data.screens.notice.beforeDisappearTime + data.screens.notice.disappearTime + 0.1);
  EXPECT_FALSE(Shown(Notice));
  EXPECT_TRUE(Shown(DangeroadIcon));
}

}  // namespace
