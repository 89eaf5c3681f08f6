#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/event_manager.h"
#include "platform/log.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"
#include "ui/popup_screen.h"
#include "ui/scenarios/screen_flow_fixture.h"
#include "ui/ui_manager.h"

namespace {

using namespace Testing::Paths;
using Testing::Journal;

// The post-game screen after a tutorial run, which leads straight to it.
class PostGameTest : public Testing::ScreenFlowTest {
 protected:
  // Every graded turn is worth this much, so a run's score is set by its turns.
  void PointsPerTurn(int points) {
    data.scoring.rules.pointsForTap = points;
    data.scoring.rules.extraPointsForGreatTap = 0;
  }
  void FallAfterTurns(int turns) {
    UseEvenRoad();
    Launch();
    Play(StartPlay);
    Tap();
    for (int i = 0; i < turns; ++i) TurnAt(0);
    ASSERT_TRUE(RunUntilDead(10));
    while (!Shown(PostGame)) backend.Step();
  }
  using Pair = std::pair<std::string, std::string>;
  Pair Figures() const { return {TextAt(PostGameScore), TextAt(PostGameCoins)}; }
  static Pair Drawn(std::string score, std::string coins) { return {std::move(score), std::move(coins)}; }
};

// Score 10 over a second: the figures move a point at a time from 10 and 0 to 0 and 10, always
// adding up to the score, and the last frame drawn shows the count's end.
TEST_F(PostGameTest, TheCountMovesTheScoreIntoTheCoinsFrameByFrame) {
  PointsPerTurn(10);
  FallAfterTurns(1);
  EXPECT_EQ(Figures(), Drawn("score: 10", "coins: 0"));
  Take();
  backend.RunSeconds(data.screens.beforeTranslateDelay - 0.05);
  EXPECT_EQ(Figures(), Drawn("score: 10", "coins: 0")) << "still waiting";
  EXPECT_TRUE(Take().empty());

  std::vector<Pair> drawn;
  for (int frame = 0; frame < 90; ++frame) {
    backend.Step();
    if (drawn.empty() || drawn.back() != Figures()) drawn.push_back(Figures());
  }
  EXPECT_EQ(Take(), Journal{"PostGamePopupTransitionStart"}) << "one count";
  ASSERT_EQ(drawn.size(), 11u) << "each figure from 10 and 0 to 0 and 10 once";
  for (int coins = 0; coins <= 10; ++coins)
    EXPECT_EQ(drawn[static_cast<std::size_t>(coins)],
              Drawn("score: " + std::to_string(10 - coins), "coins: " + std::to_string(coins)));
}

TEST_F(PostGameTest, AScoreOfNothingShowsZerosWithoutACount) {
  FallAfterTurns(0);
  backend.RunSeconds(data.screens.beforeTranslateDelay + data.screens.translateTime + 0.1);
  EXPECT_EQ(Figures(), Drawn("score: 0", "coins: 0"));
  EXPECT_EQ(Count("PostGamePopupTransitionStart"), 0);
  EXPECT_FALSE(Shown(DoubleCoins));
  EXPECT_FALSE(Shown(NewBest)) << "no best score beaten";
}

// The badge waits for the count, then fades in from transparent black to its own colour and
// settles to its size.
TEST_F(PostGameTest, ABeatenBestScoreShowsTheBadgeAfterTheDelay) {
  FallAfterTurns(1);
  const Engine::Color authored = ComponentAt<Engine::Image>(NewBest)->GetColor();
  backend.RunSeconds(data.screens.beforeTranslateDelay - 0.05);
  EXPECT_FALSE(Shown(NewBest));
  backend.RunSeconds(0.1);
  ASSERT_TRUE(Shown(NewBest));
  const auto* image = ComponentAt<Engine::Image>(NewBest);
  const Engine::SceneObject& badge = *Find(NewBest);
  EXPECT_LT(image->GetColor().a, 0.5f);
  EXPECT_GT(badge.GetTransform().LocalScale().x, 1.2f) << "it starts large";
  backend.RunSeconds(data.screens.newBestAppearTime + 0.05);
  EXPECT_EQ(image->GetColor(), authored);
  EXPECT_EQ(badge.GetTransform().LocalScale().x, 1);
}

// The market hides the screen's panels and gives them back; the count runs on behind it.
TEST_F(PostGameTest, TheMarketOpensOverTheCountAndGivesThePanelsBack) {
  PointsPerTurn(10);
  FallAfterTurns(1);
  backend.RunSeconds(data.screens.beforeTranslateDelay + 0.1);
  const auto counting = Figures();
  Press(PostGameMarket);
  EXPECT_TRUE(Shown(Market));
  EXPECT_FALSE(Shown(PostGamePanel));
  EXPECT_TRUE(Find(PostGame)->ActiveInHierarchy()) << "the screen itself stays";
  EXPECT_EQ(UIManager::Instance()->PreviousPopup(), ComponentAt<PopupScreen>(PostGame));
  EXPECT_EQ(TextAt(MarketCoins), "0");
  backend.RunSeconds(0.3);
  EXPECT_NE(Figures(), counting) << "the count goes on behind the market";

  Press(MarketClose);
  EXPECT_FALSE(Shown(Market));
  EXPECT_TRUE(Shown(PostGamePanel));
  EXPECT_EQ(Count("MarketOpen"), 1);
  EXPECT_EQ(Count("MarketClose"), 1);

  Press(Home);
  Press(StartMarket);
  EXPECT_FALSE(Shown(StartPlay));
  EXPECT_TRUE(Shown(Market));
  Press(MarketClose);
  EXPECT_TRUE(Shown(StartPlay));
  EXPECT_FALSE(Shown(PostGame));
}

TEST_F(PostGameTest, ClosingAMarketNoScreenOpenedIsReportedAndShowsNothing) {
  Launch();
  EventManager::Instance()->OnMarketClose();
  EXPECT_EQ(log.Texts(Engine::LogLevel::Error), std::vector<std::string>{"previousPopup is null"});
  EXPECT_FALSE(Shown(Market));
  EXPECT_TRUE(Shown(StartScreen));
  EXPECT_FALSE(Shown(PostGame));
}

}  // namespace
