/*
 * Runs QuestManager against a real save in a temporary folder, from the first draw through claims
 * and replacements to loading intact, damaged and unreadable files. StartApp installs a new save
 * loader and builds a manager; RestartApp destroys the old manager first, so quests pass from one
 * start to the next only through the file. A typical test raises events on the hub, loses focus to
 * force a write, perhaps edits the file, restarts, and compares quest values, files and log
 * messages. The kill test does its claim in a forked child and judges what is left on disk.
 */
#include "quests/quest_manager.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/random.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/file_writer.h"
#include "platform/storage/json.h"
#include "platform/storage/save_journal.h"
#include "platform/storage/settings_store.h"
#include "quests/saving/quests_save_data.h"
#include "quests/saving/quests_saver_loader.h"
#include "scoring/coins_manager.h"
#include "quest_fixture.h"
#include "slot_data_fixture.h"
#include "support/temp_dir.h"

namespace Testing {
namespace {

using Engine::LogLevel;
using Engine::Json::Value;
using Quests::Saving::QuestSaveData;
using Quests::Saving::QuestsSaverLoader;
using D = QuestDataDifficulty;

// Slot 0 opens with a tutorial quest; slot 1 alternates two pools; slot 2 has one pool of two.
std::shared_ptr<SlotsQuestDatas> ManagerData() {
  SlotQuestData first = SlotOfFour({D::Easy, D::Medium});
  // The goal takes the place of {N}: the tests read this quest back as "Play 2 runs", and two run
  // starts complete it.
  first.tutorialQuests = {Tutorial("Play {N} runs")};
  SlotQuestData second = SlotOfFour({D::Easy, D::Medium});
  second.EasyQuests = {Template("Make {N} turns"), Template("Make {N} green turns", QuestType::CompleteNGreenTaps)};
  SlotQuestData third = SlotOfFour({D::Hard});
  // The length of this pool matters: the test with five saved flags expects them to be compared
  // with these two templates.
  third.HardQuests = {Template("Make {N} turns in all", QuestType::CompleteNTapsGlobal),
                      Template("Score {N} points in all", QuestType::GetNPointsGlobal)};
  return std::make_shared<SlotsQuestDatas>(SlotsQuestDatas{first, second, third});
}

class QuestManagerTest : public QuestTest {
 protected:
  // Declared before savePath, whose initializer reads it; members are initialized in the order of
  // their declaration.
  TempDir folder;
  std::string savePath = QuestsSaverLoader::PathIn(folder.Path());
  std::shared_ptr<SlotsQuestDatas> data = ManagerData();
  QuestManager* manager = nullptr;
  // Set, the next app start saves through it, as the app does.
  Engine::FileWriter* writer = nullptr;

  void SetUp() override {
    QuestTest::SetUp();
    // Seeded before StartApp, where the first quests are drawn, so that each run of a test draws
    // the same ones.
    Engine::Random::Seed(5);
    StartApp();
  }

  // What an app start does: a fresh save loader, the manager created with the scene and loaded
  // before its first frame.
  void StartApp(bool notInitialize = false) {
    if (writer)
      world.EmplaceAppState<QuestsSaverLoader>(savePath, *writer);
    else
      world.EmplaceAppState<QuestsSaverLoader>(savePath);
    world.Build([&] {
      manager = &world.CreateObject("QuestManager").AddComponent<QuestManager>();
      manager->SetSlotsQuestDatas(data);
      manager->SetNotInitialize(notInitialize);
    });
    RunFrames(1);
  }
  // The frame between the two steps lets the old manager go before the new one appears; a manager
  // that finds another in place removes itself.
  void RestartApp(bool notInitialize = false) {
    world.Destroy(*manager);
    RunFrames(1);
    StartApp(notInitialize);
  }

  // Returns copies of the values, so a list taken before a restart can still be compared after the
  // old manager and its quests are gone.
  std::vector<QuestSaveData> Quests() const {
    std::vector<QuestSaveData> quests;
    for (const auto& quest : manager->CurrentQuests()) quests.push_back(quest->Values());
    return quests;
  }
  std::string SavedText() const { return Engine::ReadFile(savePath).bytes; }
  // ASSERT_TRUE works only in a function returning void, and a failure leaves this helper, not the
  // test that called it.
  void WriteSave(const std::string& text) const { ASSERT_TRUE(Engine::WriteFileAtomically(savePath, text).ok); }
  // The file the manager writes, changed by `edit`.
  std::string EditedSave(const std::function<void(Value&)>& edit) {
    // Forces a write, so the edit starts from the manager's present state. The result is only
    // returned; the caller puts it on disk with WriteSave.
    world.NotifyFocusLost();
    Engine::Json::ParseResult parsed = Engine::Json::Parse(SavedText());
    edit(parsed.value);
    return Engine::Json::SerializeIndented(parsed.value);
  }
  // Matches only the start of the name, as the rest differs from file to file. The entries are
  // full paths, ready to be read or removed.
  std::vector<std::string> FilesAside() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
      if (entry.path().filename().string().starts_with("questSave.json.damaged-")) names.push_back(entry.path());
    return names;
  }
  bool LooksLikeAFirstStart() const {
    // IsInitialized comes first so that slot 0 is not looked into when no quests were drawn. The
    // description matters too: it shows that the slot is back at its tutorial quest.
    return manager->IsInitialized() && manager->currentQuestCycleIds == std::array<std::int32_t, 3>{0, 0, 0} &&
           manager->CurrentQuests()[0]->Description() == "Play 2 runs";
  }
};

TEST_F(QuestManagerTest, AFirstStartDrawsThreeQuestsAndWritesNothingUntilFocusIsLost) {
  EXPECT_EQ(log.Count(LogLevel::Warning, "No quest save found at " + savePath), 1);
  ASSERT_TRUE(manager->IsInitialized());
  EXPECT_EQ(manager->CurrentQuests()[0]->Description(), "Play 2 runs");
  EXPECT_EQ(manager->CurrentQuests()[0]->Cycle(), 0);
  EXPECT_EQ(manager->CurrentQuests()[2]->Cycle(), 0);
  EXPECT_EQ(manager->currentQuestCycleIds, (std::array<std::int32_t, 3>{0, 0, 0}));
  EXPECT_FALSE(std::filesystem::exists(savePath));

  world.NotifyFocusLost();
  EXPECT_TRUE(std::filesystem::exists(savePath));
}

TEST_F(QuestManagerTest, EverythingComesBackAfterASaveAndARestart) {
  SetTry(4);
  Raise(RunStart);
  Raise(FallOf({.green = 7, .yellow = 2}));
  manager->ForceReplaceQuest(1);
  manager->ClaimAndReplaceQuest(0);  // the tutorial quest: Play 2 runs, one played
  Raise(RunStart);                   // completes it
  manager->ClaimAndReplaceQuest(0);
  // Gives the replaced quest of slot 1 the progress of 3 that is followed across the restart
  // below.
  Raise(FallOf({.score = 33, .green = 3}));
  world.NotifyFocusLost();
  const std::vector<QuestSaveData> before = Quests();
  const std::array<std::int32_t, 3> cycleIdsBefore = manager->currentQuestCycleIds;
  const std::string text = SavedText();

  RestartApp();
  EXPECT_EQ(Quests(), before);
  EXPECT_EQ(manager->currentQuestCycleIds, cycleIdsBefore);
  // Flags and tutorial counters are only in the file: writing it again gives the same text.
  world.NotifyFocusLost();
  EXPECT_EQ(SavedText(), text);
  // A completed quest comes back claimable; a per-run one hears the hub again and drops its
  // saved progress at the next run start.
  EXPECT_TRUE(before[2].IsCompleted && !before[2].IsClaimed);
  EXPECT_EQ(before[1].CurrentProgress, 3);
  Raise(RunStart);
  EXPECT_EQ(manager->CurrentQuests()[1]->CurrentProgress(), 0);
  Raise(FallOf({.green = 2}));
  // Had the saved 3 been kept, this would be 3 + 2 = 5.
  EXPECT_EQ(manager->CurrentQuests()[1]->CurrentProgress(), 2);
  // A refused claim returns the quest it was asked about, which is completed here, so an
  // uncompleted one means that the claim went through.
  EXPECT_EQ(manager->ClaimAndReplaceQuest(2)->IsCompleted(), false);
}

TEST_F(QuestManagerTest, TheFileHoldsTheRecordInItsFixedFormat) {
  Quests::Saving::QuestsSaveData record;
  record.currentQuestCycleIds = {3, 0, 12};
  // The four lists are easy, medium, hard and very hard, in that order. Slots 1 and 2 are left at
  // their defaults and must still be written, with four empty lists each.
  record.slotQuestsIdsSaveDatas[0] = {{true, false}, {}, {false}, {}};
  // Types are stored as numbers, 3 for this one and 20 for the next, so renumbering the enum would
  // change what existing saves mean. The third quest stays unset and is written in full with type
  // 0.
  record.questSaveDatas[0] = {.QuestType = QuestType::CompleteNTaps,
                              .Cycle = 1,
                              .Description = "Make 15 turns",
                              .Goal = 15,
                              .Reward = 25,
                              .CurrentProgress = 4,
                              .CreationTryNumber = 2};
  record.questSaveDatas[1] = {.QuestType = QuestType::BeatBestScore,
                              .Description = "Beat your \"best\"",
                              .Goal = 1,
                              .Reward = 80,
                              .CurrentProgress = 1,
                              .IsCompleted = true,
                              .CreationTryNumber = 7,
                              .CompletionTryNumber = 9};
  record.numbersOfCompletedTutorialQuests = {1, 0, 2};
  // Compared byte for byte, so the order of keys, the four-space indent and the newline at the end
  // are all part of the format. The keys do not follow the order of the struct: Description comes
  // first here, QuestType only seventh.
  const std::string expected = R"({
    "currentQuestCycleIds": [
        3,
        0,
        12
    ],
    "slotQuestsIdsSaveDatas": [
        {
            "easyUsedQuestsIds": [
                true,
                false
            ],
            "mediumUsedQuestsIds": [],
            "hardUsedQuestsIds": [
                false
            ],
            "veryHardUsedQuestsIds": []
        },
        {
            "easyUsedQuestsIds": [],
            "mediumUsedQuestsIds": [],
            "hardUsedQuestsIds": [],
            "veryHardUsedQuestsIds": []
        },
        {
            "easyUsedQuestsIds": [],
            "mediumUsedQuestsIds": [],
            "hardUsedQuestsIds": [],
            "veryHardUsedQuestsIds": []
        }
    ],
    "questSaveDatas": [
        {
            "Description": "Make 15 turns",
            "CurrentProgress": 4,
            "Goal": 15,
            "Reward": 25,
            "IsCompleted": false,
            "IsClaimed": false,
            "QuestType": 3,
            "CreationTryNumber": 2,
            "CompletionTryNumber": 0,
            "Cycle": 1
        },
        {
            "Description": "Beat your \"best\"",
            "CurrentProgress": 1,
            "Goal": 1,
            "Reward": 80,
            "IsCompleted": true,
            "IsClaimed": false,
            "QuestType": 20,
            "CreationTryNumber": 7,
            "CompletionTryNumber": 9,
            "Cycle": 0
        },
        {
            "Description": "",
            "CurrentProgress": 0,
            "Goal": 0,
            "Reward": 0,
            "IsCompleted": false,
            "IsClaimed": false,
            "QuestType": 0,
            "CreationTryNumber": 0,
            "CompletionTryNumber": 0,
            "Cycle": 0
        }
    ],
    "numbersOfCompletedTutorialQuests": [
        1,
        0,
        2
    ]
}
)";
  EXPECT_EQ(QuestsSaverLoader::ToText(record), expected);
  // The result is either a record or something else, so the kind is asserted before std::get,
  // which would throw on the wrong one.
  const auto read = QuestsSaverLoader::FromText(expected);
  ASSERT_TRUE(std::holds_alternative<Quests::Saving::QuestsSaveData>(read));
  EXPECT_EQ(std::get<Quests::Saving::QuestsSaveData>(read), record);
}

TEST_F(QuestManagerTest, ClaimingPaysOnceAndMovesTheSlotOn) {
  const int coins = CoinsManager::TotalCoins();
  Quests::Quest* active = manager->CurrentQuests()[2].get();
  // The claim of an unfinished quest hands back that same quest, leaves the slot alone and logs a
  // warning.
  EXPECT_EQ(manager->ClaimAndReplaceQuest(2), active);
  EXPECT_EQ(log.Count(LogLevel::Warning, "Can't claim uncompleted quest"), 1);

  Raise(FallOf({.green = 1000}));
  ASSERT_TRUE(active->IsCompleted());
  // Read before the claim, which replaces the quest in its slot; the old pointer may not outlive
  // that.
  const int reward = active->Reward();
  Quests::Quest* next = manager->ClaimAndReplaceQuest(2);
  EXPECT_NE(next, nullptr);
  EXPECT_FALSE(next->IsCompleted());
  EXPECT_EQ(CoinsManager::TotalCoins(), coins + reward);
  EXPECT_EQ(manager->currentQuestCycleIds[2], 1);
  // The new quest carries the cycle id its slot has moved on to, from 0 to 1.
  EXPECT_EQ(next->Cycle(), 1);
}

TEST_F(QuestManagerTest, AForcedReplacementDropsTheActiveQuestsHandlers) {
  // The total must be the same after the replacement: the old quest's handlers go as the new one's
  // come. Were they left behind, the sum would be higher.
  const int handlers = AllHandlers();
  // Raised before the replacement, so that a progress of 0 afterwards shows nothing was carried
  // over to the new quest.
  Raise(FallOf({.green = 4}));
  Quests::Quest* next = manager->ForceReplaceQuest(1);
  EXPECT_EQ(log.Count(LogLevel::Warning, "Quest is forcefully replaced"), 1);
  EXPECT_EQ(next, manager->CurrentQuests()[1].get());
  EXPECT_EQ(next->CurrentProgress(), 0);
  EXPECT_EQ(manager->currentQuestCycleIds[1], 1);
  EXPECT_EQ(next->Description(), "medium");  // the medium pool's only template
  EXPECT_EQ(AllHandlers(), handlers);
}

TEST_F(QuestManagerTest, ADamagedSaveIsKeptAsideAndTheQuestsStartAfresh) {
  // Each edit breaks one rule of a save that is otherwise whole: the length of a list, a known
  // quest type, a number that may not be negative, the type of a value, or the presence of a key.
  const std::vector<std::pair<std::string, std::function<void(Value&)>>> edits = {
      {"two quests", [](Value& v) { v.Find("questSaveDatas")->AsArray()->pop_back(); }},
      {"four slots", [](Value& v) { v.Find("slotQuestsIdsSaveDatas")->AsArray()->push_back(Value::MakeObject()); }},
      {"type 5", [](Value& v) { (*v.Find("questSaveDatas")->AsArray())[1].Set("QuestType", 5); }},
      {"type 26", [](Value& v) { (*v.Find("questSaveDatas")->AsArray())[2].Set("QuestType", 26); }},
      {"negative cycle id", [](Value& v) { (*v.Find("currentQuestCycleIds")->AsArray())[0] = -1; }},
      {"negative tutorial counter",
       [](Value& v) { (*v.Find("numbersOfCompletedTutorialQuests")->AsArray())[2] = -3; }},
      {"goal as text", [](Value& v) { (*v.Find("questSaveDatas")->AsArray())[0].Set("Goal", "ten"); }},
      {"flag as number",
       [](Value& v) {
         (*v.Find("slotQuestsIdsSaveDatas")->AsArray())[1].Set("easyUsedQuestsIds", Value(Value::Array{1}));
       }},
      {"missing key", [](Value& v) { v.Erase("numbersOfCompletedTutorialQuests"); }},
  };
  // Texts that offer no object to edit: one cut short, one of the wrong kind and one without any
  // content.
  std::vector<std::pair<std::string, std::string>> cases = {
      {"not JSON", "{\"currentQuestCycleIds\": [0, 0"}, {"a list", "[]"}, {"empty", ""}};
  // The edited texts are made before the loop, while the save on disk is still one that the
  // manager wrote and that can be parsed.
  for (const auto& [name, edit] : edits) cases.emplace_back(name, EditedSave(edit));

  for (const auto& [name, text] : cases) {
    // Clears away what the case before left, so that the count of exactly one belongs to this
    // case.
    for (const std::string& aside : FilesAside()) std::filesystem::remove(aside);
    WriteSave(text);
    // Cleared just before the restart, so the single error expected below comes from loading this
    // text.
    log.Clear();
    RestartApp();
    const std::vector<std::string> aside = FilesAside();
    ASSERT_EQ(aside.size(), 1u) << name;
    EXPECT_EQ(Engine::ReadFile(aside[0]).bytes, text) << name;
    // The damaged file is moved, not copied: its old place stays empty until the next write.
    EXPECT_FALSE(std::filesystem::exists(savePath)) << name;
    const std::vector<std::string> errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u) << name;
    EXPECT_TRUE(errors[0].starts_with("Quest save \"" + savePath + "\" is damaged (")) << errors[0];
    EXPECT_TRUE(LooksLikeAFirstStart()) << name;

    // The fresh quests are now saved under the usual name, and that must not touch the file set
    // aside.
    world.NotifyFocusLost();
    EXPECT_EQ(Engine::ReadFile(aside[0]).bytes, text) << name;
    EXPECT_TRUE(std::filesystem::exists(savePath)) << name;
  }
}

TEST_F(QuestManagerTest, ASaveThatCannotBeReadIsKeptAsideToo) {
  world.NotifyFocusLost();
  std::filesystem::remove(savePath);
  std::filesystem::create_directory(savePath);  // something is there, but no file to read
  log.Clear();
  RestartApp();
  ASSERT_EQ(FilesAside().size(), 1u);
  // What was found is moved as it is, even though it is a directory.
  EXPECT_TRUE(std::filesystem::is_directory(FilesAside()[0]));
  ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u);
  EXPECT_TRUE(log.Texts(LogLevel::Error)[0].starts_with("Quest save \"" + savePath + "\" is damaged (cannot be read"));
  EXPECT_TRUE(LooksLikeAFirstStart());
}

// Another copy of the game holds the data folder: this one plays the saved quests but leaves the
// save, even a damaged one, to the copy that holds it.
TEST_F(QuestManagerTest, ACopyThatDoesNotHoldTheFolderReadsTheSaveAndLeavesIt) {
  // Brings the tutorial quest to one run of two, so the saved quests differ from freshly drawn
  // ones and the comparison after the restart can tell them apart.
  Raise(RunStart);
  world.NotifyFocusLost();
  const std::vector<QuestSaveData> saved = Quests();
  const std::string text = SavedText();
  Engine::FileWriter discarding(Engine::FileWriter::Mode::Discard);
  writer = &discarding;
  RestartApp();
  EXPECT_EQ(Quests(), saved);
  // Changes the quests in memory. Without it, an unchanged file could just be the same text
  // written again.
  Raise(RunStart);
  world.NotifyFocusLost();
  EXPECT_EQ(SavedText(), text);

  // WriteSave goes to the disk directly and not through the discarding writer, so the damaged text
  // does arrive.
  WriteSave("{\"currentQuestCycleIds\": [0, 0");
  log.Clear();
  RestartApp();
  EXPECT_TRUE(FilesAside().empty());
  EXPECT_EQ(SavedText(), "{\"currentQuestCycleIds\": [0, 0");
  // The text is 30 bytes long, so byte 30 is its very end. The whole message is compared because
  // it has to say that the file stays where it is.
  EXPECT_EQ(log.Texts(LogLevel::Error),
            std::vector<std::string>{"Quest save \"" + savePath +
                                     "\" is damaged (not valid JSON: unexpected end of input at byte 30); started "
                                     "the quests afresh and will leave the file as it is"});
  EXPECT_TRUE(LooksLikeAFirstStart());
  writer = nullptr;
  RestartApp();  // a loader that outlives this test's writer
}

TEST_F(QuestManagerTest, AnUnsetQuestInTheSaveGetsAFreshQuestForItsSlot) {
  const std::string text =
      EditedSave([](Value& v) { (*v.Find("questSaveDatas")->AsArray())[1].Set("QuestType", 0); });
  // The manager still holds the unedited quests here. Slots 0 and 2 must come back equal to them:
  // one unset quest does not cost the others.
  const std::vector<QuestSaveData> before = Quests();
  WriteSave(text);
  log.Clear();
  RestartApp();

  EXPECT_EQ(log.Count(LogLevel::Warning, "Saved quest of slot 1 is Unset; a new quest is drawn for it"), 1);
  ASSERT_TRUE(manager->IsInitialized());
  EXPECT_EQ(Quests()[0], before[0]);
  EXPECT_EQ(Quests()[2], before[2]);
  // The draw moves the slot on, from cycle 0 to 1, and so from its easy pool to the medium one.
  EXPECT_EQ(manager->CurrentQuests()[1]->Description(), "medium");
  EXPECT_EQ(manager->currentQuestCycleIds[1], 1);
  EXPECT_TRUE(FilesAside().empty());
}

TEST_F(QuestManagerTest, FlagsOfAnotherPoolSizeLoadAndAreResizedAtTheNextDraw) {
  const std::string text = EditedSave([](Value& v) {
    Value& flags = (*v.Find("slotQuestsIdsSaveDatas")->AsArray())[2];
    // Five flags for a pool of two templates.
    flags.Set("hardUsedQuestsIds", Value(Value::Array{true, true, false, true, false}));
  });
  WriteSave(text);
  log.Clear();
  RestartApp();
  ASSERT_TRUE(manager->IsInitialized());
  // Loading does not hold the number of flags against the pool, so this save is not damaged; the
  // lengths are compared only when a quest is drawn.
  EXPECT_TRUE(log.Texts(LogLevel::Error).empty());

  manager->ForceReplaceQuest(2);
  EXPECT_EQ(log.Count(LogLevel::Warning,
                      "Length of marked Ids (5) and length of quest pool (2) is different for slot 2 of Hard. "
                      "Resetting Ids array"),
            1);
}

TEST_F(QuestManagerTest, QuestsThatWereNeverLoadedAreNotSaved) {
  RestartApp(/*notInitialize=*/true);
  EXPECT_FALSE(manager->IsInitialized());
  Raise(FallOf({.green = 3}));  // a tutorial run's fall: nothing to save, nothing to say
  RunFrames(1);
  world.NotifyFocusLost();
  // The single warning is from the focus loss; the fall and the end of its frame pass without one.
  EXPECT_EQ(log.Count(LogLevel::Warning, "Quests are not loaded to be saved"), 1);
  EXPECT_FALSE(std::filesystem::exists(savePath));
}

// A killed app must not lose the quests' progress: the file follows every fall and run end (once
// the frame's handlers have judged it), every claim and every replacement, not only focus losses.
TEST_F(QuestManagerTest, TheSaveFollowsEveryFallRunEndClaimAndReplacement) {
  // Reads the file first, then forces a write and reads it again. Equal texts mean the file was
  // already up to date; an event that had not been saved would make them differ. The check itself
  // saves, so each step below starts from a current file.
  const auto savedNow = [&] {
    const std::string text = SavedText();
    world.NotifyFocusLost();
    return !text.empty() && text == SavedText();
  };
  Raise(FallOf({.green = 7}));
  EXPECT_FALSE(std::filesystem::exists(savePath)) << "written at the frame's end";
  RunFrames(1);
  EXPECT_TRUE(savedNow()) << "after a fall";

  Raise(RunStart);
  Raise(RunStart);  // completes slot 0's "Play 2 runs"
  ASSERT_TRUE(manager->CurrentQuests()[0]->IsCompleted());
  hub->OnSessionEnd(EventArgs::SessionEndedArgs(0, 0, 0));
  RunFrames(1);
  EXPECT_TRUE(savedNow()) << "after a run's end";

  manager->ClaimAndReplaceQuest(0);
  // No frame runs in between: a claim or a replacement is written at once, while a fall waits for
  // the end of its frame.
  EXPECT_TRUE(savedNow()) << "right after a claim";
  manager->ForceReplaceQuest(1);
  EXPECT_TRUE(savedNow()) << "right after a replacement";
}

// The child claims a completed quest, with the settings and the quest save on disk through the
// background writer as in the app, and is killed at once or a little later. Whatever the moment,
// the next start (which completes a save cut short) finds the coins and the quest agreeing: not
// paid and still claimable, or paid and replaced.
TEST_F(QuestManagerTest, AKillRightAfterAClaimLeavesTheCoinsAndTheQuestAgreeing) {
  Raise(RunStart);
  Raise(RunStart);
  ASSERT_TRUE(manager->CurrentQuests()[0]->IsCompleted());
  const std::string claimedDescription = manager->CurrentQuests()[0]->Description();
  const int reward = manager->CurrentQuests()[0]->Reward();
  world.NotifyFocusLost();
  const std::string saveBefore = SavedText();
  const std::string settingsPath = Engine::SettingsStore::PathIn(folder.Path());
  int paid = 0;
  constexpr int lastRound = 11;
  for (int round = 0; round <= lastRound; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // Every round starts from the same completed, unclaimed quest and without settings, so coins
    // found afterwards can only be that round's reward.
    WriteSave(saveBefore);
    std::filesystem::remove(settingsPath);
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeEnds[0]);
      // Created after the fork, because fork copies only the calling thread: a background writer
      // started in the parent would have no thread here.
      writer = &world.EmplaceAppState<Engine::FileWriter>(Engine::FileWriter::Mode::Background);
      // The coins go through the same writer as the quest save.
      world.EmplaceAppState<Engine::SettingsStore>(settingsPath, *writer);
      RestartApp();
      manager->ClaimAndReplaceQuest(0);
      const char claimed = 1;
      // Sent once the claim has returned, when its files may or may not be written yet. _exit ends
      // the child without running destructors or exit handlers, which could disturb the folder it
      // shares with the parent.
      if (write(pipeEnds[1], &claimed, 1) != 1) _exit(1);
      writer->Flush();
      const char onDisk = 2;
      if (write(pipeEnds[1], &onDisk, 1) != 1) _exit(1);
      // The child must not return into the test code, so it waits here to be killed.
      for (;;) pause();
    }
    // With the parent's copy of the write end closed, a child that dies early makes the read below
    // return 0 instead of blocking for good.
    close(pipeEnds[1]);
    char claimed = 0;
    bool heard = read(pipeEnds[0], &claimed, 1) == 1;
    // The last round waits until the claim is on disk, so that one kill surely comes after it.
    if (round == lastRound) heard = heard && read(pipeEnds[0], &claimed, 1) == 1;
    std::atomic<int> spin{0};
    // The wait grows with the square of the round, from no steps in round 0 through 4000 in round
    // 1 to 484000 in round 11, so the kills fall at different points of the save. The atomic
    // counter keeps the loop from being optimized away.
    while (spin.fetch_add(1, std::memory_order_relaxed) < round * round * 4000) {
    }
    // SIGKILL cannot be caught, so the child gets no chance to finish its writes.
    kill(child, SIGKILL);
    close(pipeEnds[0]);
    int status = 0;
    // Waits until the child is gone, so the files no longer change while they are read. The check
    // of heard comes after it, so a failed round leaves no child behind.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(heard);

    // Has to come before either file is read: it completes a save that was cut short between the
    // two, as the next start would.
    Engine::SaveJournal::CompleteInterrupted(folder.Path());
    // A new store reads the file itself; with no coins saved the answer is 0.
    const int coins = Engine::SettingsStore(settingsPath).GetInt(CoinsManager::TotalCoinsPref, 0);
    const Engine::Json::ParseResult save = Engine::Json::Parse(SavedText());
    ASSERT_TRUE(save.ok);
    const Value& slot0 = (*save.value.Find("questSaveDatas")->AsArray())[0];
    const bool stillClaimable = *slot0.Find("Description")->AsString() == claimedDescription &&
                                *slot0.Find("IsCompleted")->AsBool() && !*slot0.Find("IsClaimed")->AsBool();
    if (coins == reward) {
      ++paid;
      EXPECT_FALSE(stillClaimable) << "paid, so the quest must be gone from its slot";
    } else {
      // Anything between nothing and the full reward fails here.
      EXPECT_EQ(coins, 0);
      EXPECT_TRUE(stillClaimable) << "not paid, so the quest must still be there to claim";
    }
    // A write cut off by the kill can leave a temporary file, which must not reach the next round.
    Engine::RemoveLeftoverTemporaries(folder.Path());
  }
  // Rounds that were all killed too early would agree without testing the paid outcome; the last
  // round makes sure there is at least one.
  EXPECT_GT(paid, 0) << "the last kill comes after the claim reached the disk";
}

TEST_F(QuestManagerTest, ASecondManagerRemovesItselfAndTheFirstKeepsItsQuests) {
  const std::vector<QuestSaveData> before = Quests();
  QuestManager* first = manager;
  // The result is not stored, so manager still points to the first one.
  world.Build([&] { world.CreateObject("QuestManager").AddComponent<QuestManager>().SetSlotsQuestDatas(data); });
  // Gives the second manager a frame in which to remove itself.
  RunFrames(1);
  EXPECT_EQ(QuestManager::Instance(), first);
  EXPECT_EQ(Quests(), before);
  EXPECT_EQ(log.Count(LogLevel::Error, "QuestManager is already initialized!"), 0);
}

}  // namespace
}  // namespace Testing
