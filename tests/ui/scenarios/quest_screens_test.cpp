#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/storage/file_writer.h"
#include "platform/storage/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "quests/quest.h"
#include "quests/quest_manager.h"
#include "quests/saving/quests_saver_loader.h"
#include "quests/ui/quest_slot.h"
#include "quests/ui/quests_popup.h"
#include "scoring/coins_manager.h"
#include "ui/popup.h"
#include "ui/scenarios/screen_flow_fixture.h"

namespace {

using namespace Testing::Paths;
using Quests::QuestType;
using Quests::QuestValues;
using Quests::UI::QuestSlot;

constexpr const char* QuestsCard = "UIManager/Dimming/QuestsPopup/Panel";
constexpr const char* SecondChanceCard = "UIManager/Dimming/SecondChancePopup/Panel";

// The player's quests as a returning player's save holds them: slot 1 complete and unclaimed,
// slot 2 the text T with 2 of 5 points, slot 3 one fall of ten away. Their progress moves only in
// runs, never at a run's start, so the start's popup shows them as written.
class QuestScreensTest : public Testing::ScreenFlowTest {
 protected:
  static constexpr int CompletedReward = 25;

  void SetUp() override {
    Testing::ScreenFlowTest::SetUp();
    Quests::Saving::QuestsSaveData save;
    save.questSaveDatas = {
        QuestValues{.QuestType = QuestType::CollapseRoadNTimesGlobal, .Cycle = 1, .Description = "Cut the road 3 times",
                    .Goal = 3, .Reward = CompletedReward, .CurrentProgress = 3, .IsCompleted = true,
                    .CreationTryNumber = 4, .CompletionTryNumber = 5},
        QuestValues{.QuestType = QuestType::GetNPointsGlobal, .Cycle = 1, .Description = "T", .Goal = 5, .Reward = 30,
                    .CurrentProgress = 2, .CreationTryNumber = 4},
        QuestValues{.QuestType = QuestType::FallNTimesGlobal, .Cycle = 1, .Description = "Fall 10 times", .Goal = 10,
                    .Reward = 15, .CreationTryNumber = 4}};
    save.currentQuestCycleIds = {1, 1, 1};
    save.numbersOfCompletedTutorialQuests = {9, 9, 9};  // past every tutorial quest
    ASSERT_TRUE(Quests::Saving::QuestsSaverLoader(Quests::Saving::QuestsSaverLoader::PathIn(saves.Path())).Save(save));
    SkipTutorial();
  }

  // The app's launch and a press of play: the run's scene opens with the quests popup.
  void StartRun() {
    Launch();
    Play(StartPlay);
  }

  static std::string In(const char* card, int slot, const std::string& part = "") {
    return std::string(card) + "/QuestSlot" + std::to_string(slot + 1) + (part.empty() ? "" : "/" + part);
  }
  QuestSlot& SlotAt(const char* card, int slot) { return *ComponentAt<QuestSlot>(In(card, slot)); }
  Engine::Vec2 PlaceOf(const std::string& path) {
    return ComponentAt<Engine::RectTransform>(path)->AnchoredPosition();
  }
  float FillOf(const char* card, int slot) {
    return ComponentAt<Engine::Image>(In(card, slot, "ProgressBar/Fill"))->FillAmount();
  }
  bool Claimable(const char* card, int slot) {
    const auto* claim = ComponentAt<Engine::Button>(In(card, slot, "ClaimButton"));
    return Shown(In(card, slot, "ClaimButton")) && claim->Interactable();
  }
  std::string SavedDescription(int slot) {
    auto loaded = Quests::Saving::QuestsSaverLoader(Quests::Saving::QuestsSaverLoader::PathIn(saves.Path())).Load();
    return loaded ? loaded->questSaveDatas[static_cast<std::size_t>(slot)].Description : "(no save)";
  }
};

TEST_F(QuestScreensTest, TheRunsStartShowsTheThreeQuestsOverTheDimmingAndTheRunWaitsForItsClose) {
  StartRun();
  ASSERT_TRUE(Shown(QuestsDialog));
  EXPECT_TRUE(UIManager::Instance()->IsDimmingShown());

  EXPECT_EQ(TextAt(In(QuestsCard, 1, "Description")), "2. T");
  EXPECT_EQ(TextAt(In(QuestsCard, 1, "RewardText")), "30");
  EXPECT_EQ(TextAt(In(QuestsCard, 1, "Progress")), "2/5");
  EXPECT_FLOAT_EQ(FillOf(QuestsCard, 1), 0.4f);
  EXPECT_TRUE(Shown(In(QuestsCard, 1, "Reward")));
  EXPECT_FALSE(Shown(In(QuestsCard, 1, "Cross"))) << "the start of a run has no result to show";
  EXPECT_FALSE(Shown(In(QuestsCard, 1, "ClaimButton")));

  EXPECT_EQ(TextAt(In(QuestsCard, 0, "Description")), "1. Cut the road 3 times");
  EXPECT_TRUE(Claimable(QuestsCard, 0));
  EXPECT_EQ(TextAt(In(QuestsCard, 0, "Progress")), "") << "a completed quest leaves the count as it was";
  EXPECT_EQ(FillOf(QuestsCard, 0), 1);

  // A tap on the dimmed game, beside the card, lands on the dimming: the runner waits until the
  // popup is closed.
  backend.TapAt({20, 20});
  backend.Step();
  EXPECT_TRUE(Shown(TapToPlay));
  Press(QuestsClose);
  EXPECT_FALSE(Shown(QuestsDialog));
  EXPECT_FALSE(UIManager::Instance()->IsDimmingShown());
  Tap();
  EXPECT_FALSE(Shown(TapToPlay)) << "the run has started";
}

// The coins and the paid quest's replacement are on disk at the click; the slide then plays on the
// engine's clock: the coins rise off the reward, the slot leaves to the right with the old quest
// and comes back from the left with the next.
TEST_F(QuestScreensTest, AClaimPaysAtOnceAndTheSlotSlidesTheNextQuestInOverOnePointNineSeconds) {
  StartRun();
  const int coins = CoinsManager::TotalCoins();
  const Engine::Vec2 rest = PlaceOf(In(QuestsCard, 0));
  const Engine::Vec2 rewardRest = PlaceOf(In(QuestsCard, 0, "Reward"));
  Press(In(QuestsCard, 0, "ClaimButton"));

  EXPECT_EQ(CoinsManager::TotalCoins(), coins + CompletedReward);
  world.FindAppState<Engine::FileWriter>()->Flush();
  EXPECT_EQ(Engine::SettingsStore(Engine::SettingsStore::PathIn(saves.Path())).GetInt("totalCoins"),
            coins + CompletedReward);
  const Quests::Quest* next = QuestManager::Instance()->CurrentQuests()[0].get();
  ASSERT_NE(next->Description(), "Cut the road 3 times");
  EXPECT_EQ(SavedDescription(0), next->Description()) << "the paid quest left the save with its coins";
  EXPECT_EQ(SlotAt(QuestsCard, 0).ShownQuest(), next);

  EXPECT_FALSE(Claimable(QuestsCard, 0)) << "until the slot has left it shows the old quest, unclaimable";
  EXPECT_EQ(TextAt(In(QuestsCard, 0, "Description")), "1. Cut the road 3 times");
  TapOn(In(QuestsCard, 0, "ClaimButton"));
  EXPECT_EQ(CoinsManager::TotalCoins(), coins + CompletedReward) << "a second press pays nothing";

  const float riseEnd = QuestSlot::RewardRiseTime;
  const float outEnd = riseEnd + QuestSlot::ShiftTime;
  backend.RunSeconds(riseEnd - 0.05);
  EXPECT_GT(PlaceOf(In(QuestsCard, 0, "Reward")).y, rewardRest.y + QuestSlot::RewardRise * 0.8f);
  EXPECT_LT(ComponentAt<Engine::FadeGroup>(In(QuestsCard, 0, "Reward"))->Alpha(), 0.3f);
  EXPECT_EQ(PlaceOf(In(QuestsCard, 0)).x, rest.x) << "the slot waits for the coins";

  backend.RunSeconds(outEnd - riseEnd);  // just before the slot is all the way out
  EXPECT_GT(PlaceOf(In(QuestsCard, 0)).x, rest.x + QuestSlot::ShiftDistance * 0.8f);
  EXPECT_EQ(TextAt(In(QuestsCard, 0, "Description")), "1. Cut the road 3 times");

  backend.RunSeconds(0.1);  // out of sight: the next quest, back in from the left
  EXPECT_EQ(TextAt(In(QuestsCard, 0, "Description")), "1. " + next->Description());
  EXPECT_LT(PlaceOf(In(QuestsCard, 0)).x, rest.x - QuestSlot::ShiftDistance * 0.8f);
  EXPECT_EQ(PlaceOf(In(QuestsCard, 0, "Reward")).y, rewardRest.y);
  EXPECT_EQ(ComponentAt<Engine::FadeGroup>(In(QuestsCard, 0, "Reward"))->Alpha(), 1);
  EXPECT_FALSE(Shown(In(QuestsCard, 0, "ClaimButton"))) << "the next quest is not complete";

  EXPECT_TRUE(SlotAt(QuestsCard, 0).IsSliding());
  backend.RunSeconds(QuestSlot::ClaimSlideTime - outEnd);
  EXPECT_FALSE(SlotAt(QuestsCard, 0).IsSliding());
  EXPECT_EQ(PlaceOf(In(QuestsCard, 0)).x, rest.x);
  EXPECT_EQ(PlaceOf(In(QuestsCard, 0, "Reward")).y, rewardRest.y);
  EXPECT_EQ(TextAt(In(QuestsCard, 0, "Progress")),
            std::to_string(next->CurrentProgress()) + "/" + std::to_string(next->Goal()));
}

// After a fall the slots show the run's result: a cross on every quest it left undone, the claim on
// a completed one. Declining then ends the run once.
TEST_F(QuestScreensTest, TheSecondChanceCrossesUndoneQuestsAndItsDeclineEndsTheRunOnce) {
  StartRun();
  Press(QuestsClose);
  Tap();
  TurnAt(0);
  ASSERT_TRUE(RunUntilDead(10));
  backend.RunSeconds(Delay() + 0.05);
  ASSERT_TRUE(Shown(SecondChance));

  EXPECT_TRUE(Shown(In(SecondChanceCard, 2, "Cross")));
  EXPECT_FALSE(Shown(In(SecondChanceCard, 2, "Reward")));
  EXPECT_EQ(TextAt(In(SecondChanceCard, 2, "Progress")), "1/10") << "an undone quest still shows how far it got";
  EXPECT_TRUE(Claimable(SecondChanceCard, 0));
  EXPECT_FALSE(Shown(In(SecondChanceCard, 0, "Cross")));
  EXPECT_TRUE(Shown(In(SecondChanceCard, 0, "Reward")));

  Take();
  Press(SecondChanceClose);
  EXPECT_EQ(Count("SessionEnd"), 1);
  ComponentAt<Popup>(SecondChance)->OnResult(true);
  EXPECT_EQ(Count("SessionEnd"), 1) << "the close cleared Result";
}

// The dialogs after a fall stand hidden from the scene's start, and a fall shows that copy, with
// the quests as they are at the fall rather than as they were when it was made.
TEST_F(QuestScreensTest, TheFallsDialogsWaitHiddenWithTheSceneAndShowTheQuestsOfTheFall) {
  StartRun();
  const Engine::SceneObject* secondChance = Find(SecondChance);
  ASSERT_NE(secondChance, nullptr);
  EXPECT_FALSE(secondChance->ActiveInHierarchy());
  ASSERT_NE(Find(SecondLoss), nullptr);
  EXPECT_FALSE(Shown(SecondLoss));

  Press(QuestsClose);
  Tap();
  TurnAt(0);
  ASSERT_TRUE(RunUntilDead(10));
  backend.RunSeconds(Delay() + 0.05);
  ASSERT_TRUE(Shown(SecondChance));
  EXPECT_EQ(Find(SecondChance), secondChance);
  EXPECT_EQ(TextAt(In(SecondChanceCard, 2, "Progress")), "1/10");
}

// A forced replacement pays nothing and takes 1.4 s. The cross was the old quest's result: the
// new quest shows its reward.
TEST_F(QuestScreensTest, AForcedReplacementSlidesAnUnpaidNextQuestInWithItsReward) {
  StartRun();
  Press(QuestsClose);
  Tap();
  ASSERT_TRUE(RunUntilDead(10));
  backend.RunSeconds(Delay() + 0.05);
  ASSERT_TRUE(Shown(In(SecondChanceCard, 2, "Cross")));
  const int coins = CoinsManager::TotalCoins();
  QuestSlot& slot = SlotAt(SecondChanceCard, 2);

  slot.ForceReplaceQuest();
  EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Quest is forcefully replaced"), 1);
  backend.RunSeconds(QuestSlot::ReplaceSlideTime - 0.05);
  EXPECT_TRUE(slot.IsSliding());
  backend.RunSeconds(0.1);
  EXPECT_FALSE(slot.IsSliding());
  EXPECT_EQ(TextAt(In(SecondChanceCard, 2, "Description")),
            "3. " + QuestManager::Instance()->CurrentQuests()[2]->Description());
  EXPECT_FALSE(Shown(In(SecondChanceCard, 2, "Cross")));
  EXPECT_TRUE(Shown(In(SecondChanceCard, 2, "Reward")));
  EXPECT_EQ(CoinsManager::TotalCoins(), coins);
}

// A tutorial run has no quests loaded: the popup is refused with its warning and no dimming, and a
// slot made without a quest refuses both of its operations.
TEST_F(QuestScreensTest, WithoutQuestsNoPopupOpensAndASlotHasNothingToClaim) {
  StoreSetting(GameManager::TimesTutorialShownPref, 0);
  StartRun();
  ASSERT_FALSE(QuestsLoaded());
  EXPECT_FALSE(Shown(QuestsDialog)) << "the tutorial run opens no quests";
  log.Clear();
  Quests::UI::QuestsPopup::CreatePopup(UIManager::Instance()->DimmingTransform());
  EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Can't create popup because QuestManager is not initialized!"), 1);
  EXPECT_FALSE(Shown(QuestsDialog));
  EXPECT_FALSE(UIManager::Instance()->IsDimmingShown());

  QuestSlot* slot = nullptr;
  world.Build([&] { slot = &world.CreateObject("QuestSlot").AddComponent<QuestSlot>(); });
  ASSERT_EQ(slot->ShownQuest(), nullptr);
  for (void (QuestSlot::*operation)() : {&QuestSlot::ClaimAndReplaceQuest, &QuestSlot::ForceReplaceQuest}) {
    log.Clear();
    (slot->*operation)();
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Quest to claim is null"), 1);
    EXPECT_FALSE(slot->IsSliding());
  }
}

}  // namespace
