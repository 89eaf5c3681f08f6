/*
 * Plays the real game through one long test, by taps on the screen and by the backend's clock, and
 * checks the screens, their labels, the coin balance and the event journal after each step.
 * Settings go in before the launch and carry through both runs, so later figures rest on earlier
 * ones. Each Take empties the journal, so a comparison covers only the events since the Take
 * before it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/game_manager.h"
#include "scoring/coins_manager.h"
#include "scoring/score_manager.h"
#include "ui/popup.h"
#include "ui/scenarios/screen_flow_fixture.h"
#include "ui/ui_manager.h"

namespace {

using namespace Testing::Paths;
using Testing::Journal;

// TEST_F builds an identifier from the fixture's name, which a qualified name cannot form, hence
// this local class.
class ScreenFlowTest : public Testing::ScreenFlowTest {};

// The whole way a player goes: the start screen with the best score and the balance, a play, the
// last tutorial run, whose fall leads straight to the post-game screen without a payout, another
// play, a run with quests whose fall offers the second chance, declined, a count cut short by a
// tap, and home, where the balance holds the run's payout.
TEST_F(ScreenFlowTest, FromTheStartScreenThroughATutorialRunAndARunWithQuestsBackHome) {
  UseEvenRoad();
  StoreSetting(ScoreManager::BestScorePref, 42);
  StoreSetting(CoinsManager::TotalCoinsPref, 7);
  // One less than SkipTutorial stores: the first run is still a tutorial, and the next one loads
  // the quests.
  StoreSetting(GameManager::TimesTutorialShownPref, GameManager::LastTutorialShowing);
  Launch();
  EXPECT_TRUE(Shown(StartScreen));
  EXPECT_FALSE(Shown(Overlay));
  EXPECT_FALSE(Shown(PostGame));
  EXPECT_EQ(TextAt(StartBest), "42");
  EXPECT_EQ(TextAt(StartCoins), "7");

  Play(StartPlay);
  EXPECT_EQ(Take(), (Journal{"ButtonClicked", "SessionStart"}));
  EXPECT_TRUE(Shown(Overlay));
  EXPECT_FALSE(Shown(StartScreen));
  EXPECT_TRUE(Shown(TapToPlay));
  EXPECT_EQ(TextAt(TapToPlay), "TAP TO PLAY");
  EXPECT_FALSE(QuestsLoaded()) << "the last tutorial run";

  Tap();
  EXPECT_FALSE(Shown(TapToPlay));
  TurnAt(0);
  EXPECT_EQ(TextAt(OverlayScore), "2");
  ASSERT_TRUE(RunUntilDead(10));
  // Stops 0.05 s short of the delay; the 0.1 s below then ends 0.05 s past it, so the two checks
  // bracket the switch of screens.
  backend.RunSeconds(Delay() - 0.05);
  EXPECT_TRUE(Shown(Overlay)) << "the fall shows for a while";
  EXPECT_FALSE(Shown(PostGame));
  backend.RunSeconds(0.1);
  EXPECT_FALSE(Shown(Overlay));
  EXPECT_TRUE(Shown(PostGame));
  EXPECT_EQ(TextAt(PostGameScore), "score: 2");
  EXPECT_EQ(TextAt(PostGameCoins), "coins: 0");
  EXPECT_FALSE(Shown(DoubleCoins)) << "a tutorial run pays nothing, so nothing is offered to double";
  const auto& phrases = data.leaderBoard.encouragingPhrases;
  EXPECT_NE(std::find(phrases.begin(), phrases.end(), TextAt(LeaderBoardLine)), phrases.end())
      << "2 is below the standing table: " << TextAt(LeaderBoardLine);
  backend.RunSeconds(data.screens.beforeTranslateDelay + data.screens.translateTime + 0.1);
  EXPECT_EQ(TextAt(PostGameScore), "score: 0");
  EXPECT_EQ(TextAt(PostGameCoins), "coins: 2");
  EXPECT_EQ(Take(), (Journal{"PostGamePopupShown", "PostGamePopupTransitionStart"})) << "no SessionEnd";
  EXPECT_EQ(CoinsManager::TotalCoins(), 7) << "a tutorial run is not paid";

  Play(PostGamePlay);
  EXPECT_TRUE(Shown(Overlay));
  EXPECT_FALSE(Shown(PostGame));
  EXPECT_TRUE(QuestsLoaded());
  EXPECT_TRUE(Shown(QuestsDialog)) << "over the run's start, once the quests are loaded";
  Press(QuestsClose);
  Tap();
  TurnAt(0);
  TurnAt(0);
  ASSERT_TRUE(RunUntilDead(10));
  backend.RunSeconds(Delay() + 0.05);
  EXPECT_FALSE(Shown(Overlay));
  EXPECT_TRUE(Shown(SecondChance));
  EXPECT_TRUE(UIManager::Instance()->IsDimmingShown());
  EXPECT_FALSE(Shown(PostGame));
  // Drops the clicks and the start of this run, so that the next comparison holds only what
  // declining raises.
  Take();

  Press(SecondChanceClose);
  EXPECT_EQ(Take(), (Journal{"ButtonClicked", "SessionEnd", "PostGamePopupShown", "SessionEnded"}))
      << "declining ends the run, and its end opens the post-game screen in the same frame";
  EXPECT_TRUE(Shown(PostGame));
  EXPECT_FALSE(Shown(SecondChance));
  EXPECT_FALSE(UIManager::Instance()->IsDimmingShown());
  // The stored 7 plus this run's 5; the tutorial run added nothing.
  EXPECT_EQ(CoinsManager::TotalCoins(), 12);
  EXPECT_TRUE(Shown(DoubleCoins)) << "a paid run of a score above 0 is offered the double";

  backend.RunSeconds(data.screens.beforeTranslateDelay + 0.2);
  // Had the count already finished, the checks after the tap would pass without the tap doing
  // anything.
  ASSERT_NE(TextAt(PostGameCoins), "coins: 5") << "counting";
  TapOn(PostGamePanel);
  EXPECT_EQ(TextAt(PostGameScore), "score: 0");
  EXPECT_EQ(TextAt(PostGameCoins), "coins: 5");
  EXPECT_EQ(Take(), Journal{"PostGamePopupTransitionStart"}) << "the tap reached no control";

  Press(Home);
  EXPECT_EQ(Take(), (Journal{"ButtonClicked", "ReturnToMenu"}));
  EXPECT_TRUE(Shown(StartScreen));
  EXPECT_FALSE(Shown(PostGame));
  EXPECT_EQ(TextAt(StartCoins), "12");
  // This run's 5 points stay below the stored best.
  EXPECT_EQ(TextAt(StartBest), "42");
}

}  // namespace
