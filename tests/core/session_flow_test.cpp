#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/event_args.h"
#include "core/event_manager.h"
#include "core/game_manager.h"
#include "core/run_score.h"
#include "core/run_screens.h"
#include "core/session_quests.h"
#include "platform/events/event.h"
#include "platform/scene/single_instance.h"
#include "platform/storage/settings_store.h"
#include "support/temp_dir.h"
#include "support/world_fixture.h"

namespace {

using Engine::HandlerKey;
using Journal = std::vector<std::string>;

// Notes which screen the session flow asked for.
class RecordingScreens : public Engine::Component, public RunScreens {
 public:
  Journal* journal = nullptr;
  void Awake() override { Engine::Provided<RunScreens>::Provide(*this, *this); }
  void ShowTutorialPopup() override { journal->push_back("tutorial"); }
  void ShowQuestsPopup() override { journal->push_back("quests"); }
};

// Quests that load when asked, once, as the quest manager does; they survive reloads like it.
class RecordingQuests : public Engine::Component,
                        public Engine::SingleInstance<RecordingQuests>,
                        public SessionQuests {
 public:
  using Engine::SingleInstance<RecordingQuests>::Instance;
  int loads = 0;
  void Awake() override {
    if (!ClaimInstance()) return;
    Object().MarkSurvivesReload();
    Engine::Provided<SessionQuests>::Provide(*this, *this);
  }
  bool IsInitialized() const override { return loads > 0; }
  void LoadQuests() override { ++loads; }
};

// A score keeper whose counters the test sets.
class FixedScore : public Engine::Component, public RunScore {
 public:
  RunTally tally;
  void Awake() override { Engine::Provided<RunScore>::Provide(*this, *this); }
  RunTally Tally() const override { return tally; }
  bool IsDangeroad() const override { return tally.isDangeroad; }
};

// Runs queued actions in its frame step, so a test presses controls during a frame as a player
// does: a reload a control asks for then waits for the frame's end.
class Hand : public Engine::Component {
 public:
  std::vector<std::function<void()>> queued;
  void Update(float) override {
    for (auto& action : std::exchange(queued, {})) action();
  }
};

// A scene of the session flow alone: the hub and the managers GameManager talks to, without the
// road, on a settings file of the test's own.
class SessionFlowTest : public Testing::WorldTest {
 protected:
  Testing::TempDir folder;
  Journal journal;
  int loads = 0;

  void SetUp() override {
    world.EmplaceAppState<Engine::SettingsStore>(Engine::SettingsStore::PathIn(folder.Path()));
    auto& hand = world.CreateObject("Hand");
    hand.MarkSurvivesReload();
    this->hand = &hand.AddComponent<Hand>();
    world.RegisterScene("Game", [this](Engine::World& w) {
      ++loads;
      w.CreateObject("EventManager").AddComponent<EventManager>();
      w.CreateObject("GameManager").AddComponent<GameManager>();
      w.CreateObject("QuestManager").AddComponent<RecordingQuests>();
      w.CreateObject("UIManager").AddComponent<RecordingScreens>().journal = &journal;
      score = &w.CreateObject("ScoreManager").AddComponent<FixedScore>();
    });
  }

  Engine::SettingsStore& Store() { return *world.FindAppState<Engine::SettingsStore>(); }
  EventManager& Hub() { return *EventManager::Instance(); }

  // The app starts: the first load, and its first frame. The test listens from the hub's creation.
  void Launch() {
    world.LoadScene("Game");
    Hear(Hub().ApplicationStarted, "ApplicationStarted");
    Hear(Hub().SessionEnd, "SessionEnd");
    Hear(Hub().SessionEnded, "SessionEnded", [this](const EventArgs::SessionEndedArgs& args) { ended = args; });
    Hear(Hub().PlayerLosing, "PlayerLosing", [this](const EventArgs::PlayerLosingArgs& args) { lost = args; });
    world.Frame(Testing::FrameTime);
  }
  // The play control: SessionStart in one frame, the reloaded scene's start in the next.
  void Play() {
    hand->queued.push_back([this] { Hub().OnSessionStart(); });
    world.Frame(Testing::FrameTime);
    world.Frame(Testing::FrameTime);
  }
  Journal Take() { return std::exchange(journal, {}); }

  std::optional<EventArgs::PlayerLosingArgs> lost;
  std::optional<EventArgs::SessionEndedArgs> ended;
  FixedScore* score = nullptr;  // the current scene's

 private:
  // The hub outlives the scenes, so what the test hears stays subscribed for the whole test.
  template <class... Args>
  void Hear(Engine::EventList<EventManager, Args...>& list, std::string name,
            std::type_identity_t<std::function<void(Args...)>> keep = nullptr) {
    list.Subscribe(HandlerKey::Tagged(this, tag++), [this, name, keep](Args... args) {
      journal.push_back(name);
      if (keep) keep(args...);
    });
  }

  Hand* hand = nullptr;
  int tag = 0;
};

TEST_F(SessionFlowTest, EveryPlayCountsATryStoresItAndReloadsTheScene) {
  world.SetTargetFrameRate(30);
  Launch();
  EXPECT_EQ(world.TargetFrameRate(), GameManager::TargetFrameRate);
  EXPECT_FALSE(Store().HasKey(GameManager::LastStartedTryNumberPref)) << "a first launch stores nothing";
  EXPECT_EQ(GameManager::LastStartedTryNumber(), 0);
  EXPECT_FALSE(GameManager::FirstSessionStarted());
  EXPECT_EQ(Take(), Journal{"ApplicationStarted"}) << "no tutorial, no quests before a run";

  Play();
  EXPECT_EQ(loads, 2);
  EXPECT_TRUE(GameManager::FirstSessionStarted());
  EXPECT_EQ(GameManager::LastStartedTryNumber(), 1);
  EXPECT_EQ(Engine::SettingsStore(Store().FilePath()).GetInt(GameManager::LastStartedTryNumberPref), 1)
      << "written through at once";
  EXPECT_EQ(Take(), Journal{"tutorial"});

  // The reloaded scene's manager replaced the old one in the hub, so one play counts once.
  Play();
  EXPECT_EQ(loads, 3);
  EXPECT_EQ(GameManager::LastStartedTryNumber(), 2);
  EXPECT_EQ(Store().GetInt(GameManager::LastStartedTryNumberPref), 2);
  EXPECT_EQ(Hub().SessionStart.HandlerCount(), 1);
}

TEST_F(SessionFlowTest, TheCountCarriesOverFromEarlierLaunchesAndTheFlagDoesNot) {
  Store().SetInt(GameManager::LastStartedTryNumberPref, 41);
  Store().SetInt(GameManager::TimesTutorialShownPref, 3);
  Launch();
  EXPECT_EQ(GameManager::LastStartedTryNumber(), 41);
  EXPECT_EQ(Take(), Journal{"ApplicationStarted"}) << "a new app has started no run yet";
  Play();
  EXPECT_EQ(Store().GetInt(GameManager::LastStartedTryNumberPref), 42);
  EXPECT_EQ(Take(), Journal{"quests"});
}

TEST_F(SessionFlowTest, TheTutorialOpensAtTheFirstThreeRunsUnlessSwitchedOff) {
  struct Case {
    int timesShown;
    bool switchedOff;
    const char* screen;
    int storedAfter;
  };
  const Case cases[] = {
      {0, false, "tutorial", 1},
      {2, false, "tutorial", 3},
      {3, false, "quests", 3},
      {0, true, "quests", 0},
      {2, true, "quests", 2},
      // A damaged count is taken as it reads.
      {-7, false, "tutorial", -6},
      {2147483647, false, "quests", 2147483647},
  };
  Launch();
  Take();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "shown " << c.timesShown << (c.switchedOff ? ", switched off" : ""));
    Store().SetInt(GameManager::TimesTutorialShownPref, c.timesShown);
    Store().DeleteKey(GameManager::DontShoTutorialPref);
    if (c.switchedOff) {
      GameManager::DontShowTutorial();
      EXPECT_EQ(Store().GetInt(GameManager::DontShoTutorialPref), 1);
    }
    Play();
    EXPECT_EQ(Take(), Journal{c.screen});
    EXPECT_EQ(Store().GetInt(GameManager::TimesTutorialShownPref), c.storedAfter);
  }
}

TEST_F(SessionFlowTest, RunsOfOneAppShowTheTutorialThreeTimesThenTheQuests) {
  Launch();
  Take();
  Journal screens;
  bool askedBeforeEach[4];
  for (bool& asked : askedBeforeEach) {
    asked = GameManager::Instance()->WillTutorialBeShownNextSession();
    Play();
    screens.push_back(Take().at(0));
  }
  EXPECT_EQ(screens, (Journal{"tutorial", "tutorial", "tutorial", "quests"}));
  EXPECT_TRUE(askedBeforeEach[2]);
  EXPECT_FALSE(askedBeforeEach[3]);
  EXPECT_EQ(RecordingQuests::Instance()->loads, 1) << "the quests load with the first run past the tutorial";

  // Switching it off during a run holds from the next question on, whatever the count.
  Store().SetInt(GameManager::TimesTutorialShownPref, 0);
  Play();
  EXPECT_EQ(Take(), Journal{"tutorial"});
  GameManager::DontShowTutorial();
  EXPECT_FALSE(GameManager::Instance()->WillTutorialBeShownNextSession());
  Play();
  EXPECT_EQ(Take(), Journal{"quests"});
}

TEST_F(SessionFlowTest, OtherStartHandlersStillSeeTheOldSceneBeforeTheReload) {
  Launch();
  int loadsSeenByLaterHandler = 0;
  Hub().SessionStart.Subscribe(HandlerKey::Tagged(this, 100), [&] { loadsSeenByLaterHandler = loads; });
  Play();
  EXPECT_EQ(loadsSeenByLaterHandler, 1);
  EXPECT_EQ(loads, 2);
}

TEST_F(SessionFlowTest, AFallReportsWhetherTheRunWasRevived) {
  Launch();
  Play();
  Take();
  GameManager::Instance()->PlayerLose();
  ASSERT_TRUE(lost);
  EXPECT_FALSE(lost->IsRevived());
  EXPECT_EQ(lost->TotalTapsCurrentRoad(), 0);
  EXPECT_FALSE(lost->WasDangeroadCreated());

  Hub().OnRevive();
  lost.reset();
  GameManager::Instance()->PlayerLose();
  ASSERT_TRUE(lost);
  EXPECT_TRUE(lost->IsRevived());
  EXPECT_TRUE(log.Lines().empty());

  // Only one revive is offered; a second is a mistake worth a warning, not a change.
  Hub().OnRevive();
  EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Session is already been revived"), 1);
  GameManager::Instance()->PlayerLose();
  EXPECT_TRUE(lost->IsRevived());

  // The next run is a new scene and a new manager.
  Play();
  lost.reset();
  GameManager::Instance()->PlayerLose();
  ASSERT_TRUE(lost);
  EXPECT_FALSE(lost->IsRevived());
  EXPECT_EQ(Take(), (Journal{"PlayerLosing", "PlayerLosing", "PlayerLosing", "tutorial", "PlayerLosing"}));
}

// Each counter is made distinct, so a counter copied into the wrong field shows.
TEST_F(SessionFlowTest, TheRecordsCarryTheScoreKeepersCounters) {
  Launch();
  Play();
  score->tally = {.currentRoadScore = 1,
                  .greenTapsCurrentRoad = 2,
                  .yellowTapsCurrentRoad = 3,
                  .redTapsCurrentRoad = 4,
                  .trafficLightCountCurrentRoad = 5,
                  .isDangeroad = true,
                  .dangeroadTapsCurrentSession = 6,
                  .dangeroadTapStreak = 7,
                  .hypermodeTapsCurrentRoad = 8,
                  .currentScoreWholeSession = 9,
                  .greenTapsWholeSession = 10,
                  .imperfectTapsWholeSession = 11,
                  .greenTapsMaxStreak = 12,
                  .imperfectTapMaxStreak = 13,
                  .hypermodeTapMaxStreak = 14,
                  .isBestScoreBeaten = true};
  GameManager::Instance()->PlayerLose();
  ASSERT_TRUE(lost);
  EXPECT_FALSE(lost->IsRevived());
  EXPECT_EQ(lost->PlayerScoreCurrentRoad(), 1);
  EXPECT_EQ(lost->GreenTapsCurrentRoad(), 2);
  EXPECT_EQ(lost->YellowTapsCurrentRoad(), 3);
  EXPECT_EQ(lost->RedTapsCurrentRoad(), 4);
  EXPECT_EQ(lost->TrafficLightCountCurrentRoad(), 5);
  EXPECT_TRUE(lost->WasDangeroadCreated());
  EXPECT_EQ(lost->DangeroadTaps(), 6);
  EXPECT_EQ(lost->DangeroadTapsMaxStreak(), 7);
  EXPECT_EQ(lost->HyperModeTaps(), 8);
  EXPECT_EQ(lost->GreenTapsMaxStreak(), 12);
  EXPECT_EQ(lost->ImperfectTapsMaxStreak(), 13);
  EXPECT_EQ(lost->HyperModeTapsMaxStreak(), 14);
  EXPECT_TRUE(lost->IsBestScoreBeaten());

  GameManager::EndSession();
  ASSERT_TRUE(ended);
  EXPECT_EQ(ended->Score(), 9);
  EXPECT_EQ(ended->GreenTaps(), 10);
  EXPECT_EQ(ended->ImperfectTaps(), 11);
}

TEST_F(SessionFlowTest, EndingARunPaysOutBeforeItIsReported) {
  Launch();
  Play();
  Take();
  GameManager::EndSession();
  EXPECT_EQ(Take(), (Journal{"SessionEnd", "SessionEnded"}));
  ASSERT_TRUE(ended);
  EXPECT_EQ(ended->Score(), 0);
  EXPECT_EQ(ended->TotalTaps(), ended->GreenTaps() + ended->ImperfectTaps());
}

TEST_F(SessionFlowTest, WithoutItsManagersTheFlowLogsAndSkips) {
  Launch();
  world.Destroy(*score);
  world.Frame(Testing::FrameTime);
  GameManager::Instance()->PlayerLose();
  GameManager::EndSession();
  EXPECT_FALSE(lost);
  EXPECT_FALSE(ended);
  EXPECT_EQ(log.Texts(Engine::LogLevel::Error).size(), 2u);
}

}  // namespace
