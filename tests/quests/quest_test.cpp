/*
 * Follows single quests from creation or restoring, through completion, to the claim of the
 * reward. Falls raised by the fixture drive progress, SetTry chooses the try number stamped on
 * creation and completion, and the coin total shows what was paid. A claim pays out only after
 * completion, and refused or unusual steps are checked through the exact log lines they leave.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "platform/events/event.h"
#include "platform/log.h"
#include "quests/quest.h"
#include "quests/quest_type.h"
#include "quest_fixture.h"
#include "scoring/coins_manager.h"

namespace {

using Engine::LogCapture;
using Engine::LogLevel;
using Quests::QuestType;
using Testing::FallOf;

// A class that overrides neither Subscribe nor Unsubscribe, with Complete in reach.
class BareQuest : public Quests::Quest {
 public:
  using Quest::Complete;
  using Quest::Quest;
};

class QuestRecordTest : public Testing::QuestTest {};

TEST_F(QuestRecordTest, ANewQuestStartsFromNothingInTheCurrentTryAndARestoredOneAsItWasSaved) {
  SetTry(7);
  // Create ignores the record's progress of 4 and try of 3, whereas Restore further down keeps the
  // saved values.
  auto fresh = Quests::QuestFactory::Create({.QuestType = QuestType::GetNPointsGlobal,
                                             .Cycle = 2,
                                             .Description = "Get 50 points",
                                             .Goal = 50,
                                             .Reward = 80,
                                             .CurrentProgress = 4,
                                             .CreationTryNumber = 3});
  EXPECT_EQ(fresh->Cycle(), 2);
  EXPECT_EQ(fresh->Description(), "Get 50 points");
  EXPECT_EQ(fresh->Goal(), 50);
  EXPECT_EQ(fresh->Reward(), 80);
  EXPECT_EQ(fresh->CurrentProgress(), 0) << "nobody has played a new quest";
  EXPECT_FALSE(fresh->IsCompleted());
  EXPECT_FALSE(fresh->IsClaimed());
  EXPECT_EQ(fresh->QuestType(), QuestType::GetNPointsGlobal);
  EXPECT_EQ(fresh->CreationTryNumber(), 7) << "the current try, not the record's";
  EXPECT_EQ(fresh->CompletionTryNumber(), 0);

  auto restored = Quests::QuestFactory::Restore({.QuestType = QuestType::CompleteNRedTaps,
                                                 .Cycle = 3,
                                                 .Description = "Make 9 red taps",
                                                 .Goal = 9,
                                                 .Reward = 60,
                                                 .CurrentProgress = 9,
                                                 .IsCompleted = true,
                                                 .IsClaimed = true,
                                                 .CreationTryNumber = 2,
                                                 .CompletionTryNumber = 5});
  EXPECT_EQ(restored->Cycle(), 3);
  EXPECT_EQ(restored->Description(), "Make 9 red taps");
  EXPECT_EQ(restored->Goal(), 9);
  EXPECT_EQ(restored->Reward(), 60);
  EXPECT_EQ(restored->CurrentProgress(), 9);
  EXPECT_TRUE(restored->IsCompleted());
  EXPECT_TRUE(restored->IsClaimed());
  EXPECT_EQ(restored->QuestType(), QuestType::CompleteNRedTaps);
  EXPECT_EQ(restored->CreationTryNumber(), 2) << "the saved try, not the current one";
  EXPECT_EQ(restored->CompletionTryNumber(), 5);
  // Both the creation try and the completion try count: 5 - 2 + 1 = 4.
  EXPECT_EQ(restored->CompletionAttempts(), 4);
}

TEST_F(QuestRecordTest, ClaimingPaysTheRewardOnceAndAnnouncesTheClaim) {
  struct Heard {
    Quests::Quest* quest;
    bool claimed;
    int coins;
  };
  std::vector<Heard> claims;
  // The handler copies the claimed state and coin total during the event itself; reading them
  // after ClaimReward returns could not show whether they were set before or after the
  // announcement.
  hub->QuestClaim.Subscribe(Engine::HandlerKey::Tagged(this, 0), [&](Quests::Quest& quest) {
    claims.push_back({&quest, quest.IsClaimed(), CoinsManager::TotalCoins()});
  });
  CoinsManager::AddCoins(5);

  // With a goal of 3, the single fall with three green taps completes the quest, and its reward of
  // 40 lifts the coins from 5 to 45.
  auto quest = New(QuestType::CompleteNTapsGlobal, 3, 40);
  Raise(FallOf({.green = 3}));
  ASSERT_TRUE(quest->IsCompleted());

  quest->ClaimReward();
  EXPECT_TRUE(quest->IsClaimed());
  EXPECT_EQ(CoinsManager::TotalCoins(), 45);
  ASSERT_EQ(claims.size(), 1u);
  EXPECT_EQ(claims[0].quest, quest.get());
  EXPECT_TRUE(claims[0].claimed) << "claimed before the claim is announced";
  EXPECT_EQ(claims[0].coins, 45) << "paid before the claim is announced";
  EXPECT_TRUE(log.Lines().empty());

  // A repeated claim has to stop before both payment and announcement: the coins stay at 45, the
  // handler is not called again, and an error is logged.
  quest->ClaimReward();
  EXPECT_EQ(CoinsManager::TotalCoins(), 45);
  EXPECT_EQ(claims.size(), 1u);
  EXPECT_EQ(log.Lines(),
            (std::vector<LogCapture::Line>{{LogLevel::Error, "CompleteNTapsGlobal is already claimed!"}}));
}

TEST_F(QuestRecordTest, AnUncompletedQuestCannotBeClaimed) {
  int claims = 0;
  hub->QuestClaim.Subscribe(Engine::HandlerKey::Tagged(this, 0), [&](Quests::Quest&) { ++claims; });
  // The error starts with the quest's own type name, so two types are tried, and the log is
  // cleared each round to compare one line at a time.
  for (QuestType type : {QuestType::GetNPoints, QuestType::CompleteNTrafficLightsGlobal}) {
    log.Clear();
    auto quest = New(type, 3, 40);
    quest->ClaimReward();
    EXPECT_FALSE(quest->IsClaimed());
    EXPECT_EQ(log.Lines(), (std::vector<LogCapture::Line>{
                               {LogLevel::Error, Quests::Name(type) + " is not completed to be claimed!"}}));
  }
  EXPECT_EQ(CoinsManager::TotalCoins(), 0);
  EXPECT_EQ(claims, 0);
}

TEST_F(QuestRecordTest, AQuestClaimedBeforeItCompletedStillCompletesWithAWarning) {
  SetTry(3);
  // Goal 1, progress 0, not completed but already claimed. The claimed flag does not block
  // completion: one fall reaches the goal, stamps try 3 and leaves a warning rather than an error.
  auto quest = Restored(QuestType::FallNTimesGlobal, 1, 0, false, true);
  Raise(FallOf({}));
  EXPECT_TRUE(quest->IsCompleted());
  EXPECT_EQ(quest->CompletionTryNumber(), 3);
  EXPECT_EQ(log.Lines(), (std::vector<LogCapture::Line>{
                             {LogLevel::Warning, "FallNTimesGlobal is already claimed on completion!"}}));
}

TEST_F(QuestRecordTest, TheBaseOperationsReportThatTheyWereNotOverridden) {
  // Constructing an uncompleted quest subscribes it at once, which here ends in the base version
  // and its error.
  BareQuest fresh({.Description = "bare", .Goal = 1, .Reward = 1});
  EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{"Subscribe method must be overriden"});
  log.Clear();

  BareQuest completed({.Description = "bare", .Goal = 1, .Reward = 1, .CurrentProgress = 1, .IsCompleted = true});
  EXPECT_TRUE(log.Lines().empty()) << "a quest restored completed does not subscribe";

  fresh.Unsubscribe();
  EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{"Unsubscribe method must be overriden"});
  // The base versions report the missing override and register nothing, so no handler is left
  // behind.
  EXPECT_EQ(AllHandlers(), 0);
}

TEST_F(QuestRecordTest, CompletingTwiceIsRefusedAndKeepsTheFirstCompletion) {
  SetTry(2);
  BareQuest quest({.Description = "bare", .Goal = 1, .Reward = 1, .CreationTryNumber = 1});
  // This call stamps try 2; the second one, made in try 4, must leave that number alone.
  quest.Complete();
  SetTry(4);
  quest.Complete();
  EXPECT_TRUE(quest.IsCompleted());
  EXPECT_EQ(quest.CompletionTryNumber(), 2);
  // The first error comes from construction, the second from the repeated call. Unset is the type
  // name shown for a record that gives no QuestType.
  EXPECT_EQ(log.Texts(LogLevel::Error),
            (std::vector<std::string>{"Subscribe method must be overriden", "Unset is already completed!"}));
}

}  // namespace
