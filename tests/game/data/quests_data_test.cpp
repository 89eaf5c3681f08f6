/*
 * Tests the quest file, both as shipped and after damage. One test walks through the quest
 * templates of the three slots and holds them to the game's design limits: goals within reach of a
 * run, and a number placeholder exactly where the quest counts something. The other parses the
 * shipped text, edits a copy for each row and compares the reader's complaint. The edits address
 * real shipped entries, so changing the quest file can affect these tests.
 */
#include "game/data/quests_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/data/data_folder.h"
#include "game/data/data_complaint.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/json.h"

namespace {

using Engine::Json::Value;
using Quests::QuestType;
using Quests::Data::QuestData;
using Quests::Data::SlotsQuestDatas;
using Testing::Complaint;

constexpr const char* File = "data/quests.json";

std::string ShippedText() {
  return Engine::ReadFile((std::filesystem::path(Game::LocateDataFolder()) / Game::QuestsFile).string()).bytes;
}

struct Entry {
  // Points into the quest data and does not own it, so the data must outlive the list of entries.
  const QuestData* data;
  bool forBeginners;  // a tutorial quest or one of an easy pool
};

// Every template of the data, tutorial quests included.
std::vector<Entry> AllTemplates(const SlotsQuestDatas& data) {
  std::vector<Entry> all;
  for (int slot = 0; slot < 3; ++slot) {
    const auto& s = data.GetSlotQuests(slot);
    // The loop runs over addresses, so the easy pool is recognised by comparing pointers, not
    // contents.
    for (const auto* pool : {&s.EasyQuests, &s.MediumQuests, &s.HardQuests, &s.VeryHardQuests})
      for (const QuestData& t : *pool) all.push_back({&t, pool == &s.EasyQuests});
    for (const QuestData& t : s.tutorialQuests) all.push_back({&t, true});
  }
  return all;
}

TEST(QuestsDataTest, TheShippedQuestsUseEveryTypeAndStayWithinReach) {
  const SlotsQuestDatas data = Game::ReadQuestsData(ShippedText(), File);
  std::set<QuestType> types;
  for (const auto& [t, forBeginners] : AllTemplates(data)) {
    types.insert(t->questType);
    // These two types have no number to show. Comparing the two truth values checks both
    // directions: a counting quest must contain {N}, and the others must not.
    const bool counts = t->questType != QuestType::BeatBestScore && t->questType != QuestType::UnblockSkin;
    EXPECT_EQ(t->description.find("{N}") != std::string::npos, counts) << t->description;
    // Per-run goals are met within one run: a skilled run scores up to 2000 points and makes up
    // to 330 turns, so even the capped spread stays below that.
    // A casual run (20 to 60 turns, 50 to 200 points) meets the first goal of a beginner's quest.
    if (t->questType == QuestType::GetNPoints) {
      // One increment is added to the cap to cover the largest goal the spread can produce; a
      // maxGoal of 1900 with an increment of 100 would just pass.
      EXPECT_LE(t->maxGoal + t->goalIncrement, 2000) << t->description;
      if (forBeginners) {
        EXPECT_LE(t->baseGoal, 200) << t->description;
      }
    }
    if (t->questType == QuestType::CompleteNTaps) {
      EXPECT_LE(t->maxGoal + t->goalIncrement, 330) << t->description;
      if (forBeginners) {
        EXPECT_LE(t->baseGoal, 60) << t->description;
      }
    }
  }
  // The set drops duplicates, so this counts distinct types over all slots and pools. The next
  // check keeps the unused type from filling in for one that is absent.
  EXPECT_EQ(types.size(), 24u);
  EXPECT_EQ(types.count(QuestType::UnusedCompleteNPerfectTaps), 0u);
}

Value& At(Value& list, std::size_t index) { return (*list.AsArray())[index]; }
// Find returns a pointer that is followed unchecked, so the document must still have its slots
// list when an edit calls this.
Value& Slot(Value& doc, std::size_t slot) { return At(*doc.Find("slots"), slot); }

TEST(QuestsDataTest, ABrokenEntryIsNamedWithItsFileAndPlace) {
  // A type may be written as a name or as a number, so both forms are tried, each with the type
  // that has no class and with one that does not exist. The maxGoal row gives its message only
  // while that shipped quest has a goalIncrement of 5 or more, since the goal must exceed the
  // increment.
  const std::vector<std::pair<std::function<void(Value&)>, std::string>> cases = {
      {[](Value& d) { At(*Slot(d, 0).Find("easy"), 1).Set("type", "UnusedCompleteNPerfectTaps"); },
       "data/quests.json: slots[0].easy[1].type: UnusedCompleteNPerfectTaps has no quest class"},
      {[](Value& d) { At(*Slot(d, 1).Find("hard"), 0).Set("type", 5); },
       "data/quests.json: slots[1].hard[0].type: type 5 (UnusedCompleteNPerfectTaps) has no quest class"},
      {[](Value& d) { At(*Slot(d, 2).Find("medium"), 0).Set("type", "GetNCoins"); },
       "data/quests.json: slots[2].medium[0].type: \"GetNCoins\" is not a quest type"},
      {[](Value& d) { At(*Slot(d, 2).Find("medium"), 0).Set("type", 26); },
       "data/quests.json: slots[2].medium[0].type: 26 is not a quest type"},
      {[](Value& d) { Slot(d, 1).Erase("pattern"); }, "data/quests.json: slots[1].pattern: missing"},
      {[](Value& d) { Slot(d, 1).Set("pattern", Value::MakeArray()); },
       "data/quests.json: slots[1].pattern: expected at least one difficulty"},
      {[](Value& d) { At(*Slot(d, 0).Find("veryHard"), 0).Erase("description"); },
       "data/quests.json: slots[0].veryHard[0].description: missing"},
      {[](Value& d) { At(*Slot(d, 0).Find("tutorial"), 0).Set("description", ""); },
       "data/quests.json: slots[0].tutorial[0].description: expected text that is not empty"},
      {[](Value& d) { At(*Slot(d, 0).Find("easy"), 0).Set("maxReward", 0); },
       "data/quests.json: slots[0].easy[0].maxReward: expected a whole number of at least 1"},
      {[](Value& d) { At(*Slot(d, 0).Find("easy"), 0).Set("maxGoal", 5); },
       "data/quests.json: slots[0].easy[0].maxGoal: expected a number above goalIncrement"},
      {[](Value& d) {
         // Both edits are needed: the pattern is narrowed to a single difficulty, and then that
         // pool is emptied, so no pool named by the pattern has a quest left.
         Slot(d, 2).Set("pattern", Value(Value::Array{"Hard"}));
         Slot(d, 2).Set("hard", Value::MakeArray());
       },
       "data/quests.json: slots[2].pattern: every pool the pattern names is empty"},
      {[](Value& d) { d.Find("slots")->AsArray()->pop_back(); }, "data/quests.json: slots: expected a list of 3 slots"},
  };
  Engine::Json::ParseResult shipped = Engine::Json::Parse(ShippedText());
  ASSERT_TRUE(shipped.ok);
  // The undamaged document must pass first; otherwise a complaint in the rows below could come
  // from the shipped file and not from the edit.
  EXPECT_EQ(Complaint([&] { Game::ReadQuestsData(Engine::Json::Serialize(shipped.value), File); }), "(no complaint)");
  for (const auto& [edit, message] : cases) {
    // Each row edits its own copy, so the parsed original stays intact for the next one.
    Value doc = shipped.value;
    edit(doc);
    EXPECT_EQ(Complaint([&] { Game::ReadQuestsData(Engine::Json::Serialize(doc), File); }), message);
  }
}

}  // namespace
