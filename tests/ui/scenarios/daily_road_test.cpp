#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "core/daily_road.h"
#include "platform/storage/atomic_file.h"
#include "platform/text/icons.h"
#include "game/screens/screen_look.h"
#include "platform/ui/image.h"
#include "quests/quest.h"
#include "quests/quest_manager.h"
#include "replay/run_replays.h"
#include "scoring/coins_manager.h"
#include "scoring/daily_best_scores.h"
#include "scoring/score_manager.h"
#include "ui/scenarios/screen_flow_fixture.h"
#include "ui/share_text.h"

namespace {

using namespace Testing::Paths;

constexpr const char* StartDaily = "UIManager/StartPopup/Controls/DailyRoadButton";
constexpr const char* StartDailyDay = "UIManager/StartPopup/Controls/DailyRoadButton/Day";
constexpr const char* PostGameTitle = "UIManager/PostGamePopup/Panel/Title";
constexpr const char* DailyTab = "UIManager/PostGamePopup/Panel/Daily/Tab";
constexpr const char* DailyTabShadow = "UIManager/PostGamePopup/Panel/Daily/TabShadow";
constexpr const char* DailyBest = "UIManager/PostGamePopup/Panel/Daily/Tab/Best";
constexpr const char* DailyNewBest = "UIManager/PostGamePopup/Panel/Daily/Tab/NewBest";

constexpr const char* Today = "2026-12-24";

// A player past the tutorial on the 24th of December, whose runs are on an even road worth a
// point a turn.
class DailyRoadTest : public Testing::ScreenFlowTest {
 protected:
  void SetUp() override {
    DailyRoad::SetToday(Today);
    UseEvenRoad();
    data.scoring.rules.pointsForTap = 1;
    data.scoring.rules.extraPointsForGreatTap = 0;
    SkipTutorial();
  }
  void TearDown() override { DailyRoad::SetToday(""); }

  // What SHARE puts before the link of the run that just ended.
  std::string DailyShareText() {
    const std::optional<Replay>& run = world.AppState<RunReplays>().LastRun();
    return run ? DailyShareLine(*run) : "no run recorded";
  }

  void SaveDailyBests(const std::string& text) const {
    ASSERT_TRUE(Engine::WriteFileAtomically(DailyBestScores::PathIn(saves.Path()), text).ok);
  }
  std::string SavedDailyBests() {
    world.NotifyFocusLost();
    return Engine::ReadFile(DailyBestScores::PathIn(saves.Path())).bytes;
  }

  // From the control that starts it, a run of `turns` graded turns, its revive declined, to the
  // post-game screen once its count and badges are over.
  void PlayRun(const char* control, int turns) {
    PlayPastQuests(control);
    Tap();
    for (int i = 0; i < turns; ++i) TurnAt(0);
    ASSERT_TRUE(RunUntilDead(10));
    backend.RunSeconds(Delay() + 0.05);
    Press(SecondChanceClose);
    ASSERT_TRUE(Shown(PostGame));
    backend.RunSeconds(data.screens.beforeTranslateDelay + data.screens.translateTime + 0.2);
  }

  std::map<Quests::QuestType, int> QuestProgress() const {
    std::map<Quests::QuestType, int> progress;
    for (const auto& quest : QuestManager::Instance()->CurrentQuests())
      progress[quest->QuestType()] = quest->CurrentProgress();
    return progress;
  }
  bool TabIsGold() const {
    const Engine::Image* face = ComponentAt<Engine::Image>(DailyTab);
    return face && face->GetColor() == Game::ScreenLook::Gold;
  }
};

TEST_F(DailyRoadTest, TheStartScreenOffersTodaysRoadWithItsBest) {
  SaveDailyBests("{\"version\": 1, \"best\": {\"2026-12-23\": 80, \"2026-12-24\": 143}}");
  Launch();
  EXPECT_EQ(TextAt(StartDailyDay), std::string(Today) + "   " + Engine::Icons::Trophy + " 143");
}

// The day's road pays its coins and counts for the quests as any run does, shows the day and its
// best after it, and the next plain play is on an ordinary road that leaves the day's best alone.
TEST_F(DailyRoadTest, ARunOnTheDaysRoadIsPaidCountedAndKeptAsTheDaysBest) {
  Launch();
  EXPECT_EQ(TextAt(StartDailyDay), Today) << "no best yet";
  const int coins = CoinsManager::TotalCoins();
  PlayRun(StartDaily, 3);
  EXPECT_EQ(DailyRoad::OfCurrentRun(), Today);
  EXPECT_EQ(ScoreManager::Instance()->CurrentScoreWholeSession(), 3);
  EXPECT_EQ(CoinsManager::TotalCoins(), coins + 3);
  EXPECT_EQ(QuestProgress()[Quests::QuestType::PlayNTimesGlobal], 1);
  EXPECT_EQ(QuestProgress()[Quests::QuestType::CompleteNTaps], 3);
  EXPECT_EQ(TextAt(PostGameTitle), "DAILY 2026-12-24");
  EXPECT_EQ(TextAt(DailyBest), "best today: 3");
  EXPECT_TRUE(Shown(DailyTabShadow));
  EXPECT_TRUE(TabIsGold());
  EXPECT_TRUE(Shown(DailyNewBest));
  EXPECT_EQ(DailyShareText(), "Cornerline daily 2026-12-24: 3");
  const std::string kept = "{\n    \"version\": 1,\n    \"best\": {\n        \"2026-12-24\": 3\n    }\n}\n";
  EXPECT_EQ(SavedDailyBests(), kept);

  PlayRun(PostGamePlay, 5);
  EXPECT_EQ(DailyRoad::OfCurrentRun(), "");
  EXPECT_EQ(CoinsManager::TotalCoins(), coins + 3 + 5);
  EXPECT_EQ(TextAt(PostGameTitle), "RUN OVER");
  EXPECT_FALSE(Shown(DailyTab));
  EXPECT_FALSE(Shown(DailyTabShadow)) << "no shadow of a hidden tab";
  EXPECT_EQ(DailyShareText(), "") << "an ordinary run's share is its link alone";
  EXPECT_EQ(SavedDailyBests(), kept) << "a better ordinary run is no day's best";

  Press(Home);
  EXPECT_EQ(TextAt(StartDailyDay), std::string(Today) + "   " + Engine::Icons::Trophy + " 3");
  PlayRun(StartDaily, 2);
  EXPECT_EQ(TextAt(PostGameTitle), "DAILY 2026-12-24");
  EXPECT_EQ(TextAt(DailyBest), "best today: 3") << "not beaten";
  EXPECT_FALSE(TabIsGold());
  EXPECT_FALSE(Shown(DailyNewBest));
  EXPECT_EQ(DailyShareText(), "Cornerline daily 2026-12-24: 2") << "the run's own score";
}

}  // namespace
