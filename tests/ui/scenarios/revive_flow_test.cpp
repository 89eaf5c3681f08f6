#include <gtest/gtest.h>

#include "core/event_manager.h"
#include "core/game_assets.h"
#include "game/screens/screen_templates.h"
#include "platform/log.h"
#include "scoring/coins_manager.h"
#include "ui/popup.h"
#include "ui/popup_assets.h"
#include "ui/scenarios/screen_flow_fixture.h"
#include "ui/ui_manager.h"

namespace {

using namespace Testing::Paths;
using Testing::Journal;

class ReviveFlowTest : public Testing::ScreenFlowTest {
 protected:
  // A run with quests, played to its fall and the screen that follows.
  void FallInARunWithQuests() {
    Tap();
    TurnAt(0);
    ASSERT_TRUE(RunUntilDead(10));
    backend.RunSeconds(Delay() + 0.05);
  }
};

// A finished revive ad raises Revive and closes the second chance unconfirmed: the run goes on,
// and its next fall offers the second loss, whose close ends it.
TEST_F(ReviveFlowTest, ARevivedRunGoesOnAndItsNextFallEndsThroughTheSecondLoss) {
  UseEvenRoad();
  SkipTutorial();
  Launch();
  PlayPastQuests(StartPlay);
  Tap();
  TurnAt(0);
  EventManager::Instance()->OnDangeroadCreated();
  ASSERT_TRUE(Shown(DangeroadIcon));
  ASSERT_TRUE(RunUntilDead(10));
  backend.RunSeconds(Delay() + 0.05);
  Popup* secondChance = ComponentAt<Popup>(SecondChance);
  ASSERT_TRUE(secondChance && Shown(SecondChance));
  Take();

  EventManager::Instance()->OnRevive();
  secondChance->OnResult(false);
  EXPECT_TRUE(Shown(Overlay));
  EXPECT_FALSE(Shown(DangeroadIcon));
  EXPECT_TRUE(Shown(TapToPlay));
  EXPECT_EQ(TextAt(TapToPlay), "TAP TO CONTINUE");
  EXPECT_FALSE(Shown(SecondChance));
  EXPECT_FALSE(UIManager::Instance()->IsDimmingShown());
  // The cancel cleared what the popup held: a late confirmation ends nothing.
  secondChance->OnResult(true);
  EXPECT_EQ(Count("SessionEnd"), 0);

  Tap();
  EXPECT_FALSE(Shown(TapToPlay));
  ASSERT_TRUE(RunUntilDead(10));
  backend.RunSeconds(Delay() + 0.05);
  EXPECT_TRUE(Shown(SecondLoss));
  EXPECT_FALSE(Shown(SecondChance));
  EXPECT_EQ(Count("SessionEnd"), 0);

  const int coins = CoinsManager::TotalCoins();
  Press(SecondLossClose);
  EXPECT_EQ(Count("SessionEnd"), 1);
  EXPECT_TRUE(Shown(PostGame));
  EXPECT_FALSE(Shown(SecondLoss));
  EXPECT_EQ(CoinsManager::TotalCoins(), coins + 2) << "both halves of the run are paid once";
}

TEST_F(ReviveFlowTest, AMissingDialogTemplateIsReportedAndNothingOpens) {
  SkipTutorial();
  Launch();
  PlayPastQuests(StartPlay);
  GameAssets::I()->PopupAssets = std::make_shared<PopupAssets>();
  log.Clear();
  FallInARunWithQuests();
  EXPECT_EQ(log.Count(Engine::LogLevel::Error, "popup reference is null"), 1);
  EXPECT_FALSE(Shown(SecondChance));
  EXPECT_FALSE(UIManager::Instance()->IsDimmingShown());
  EXPECT_FALSE(Shown(Overlay));
}

}  // namespace
