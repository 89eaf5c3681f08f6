#pragma once

#include <cstdint>
#include <vector>

#include "quests/data/quest_data.h"

namespace Quests::Data {

// The quests of one slot: a difficulty pattern that repeats once per cycle, a pool of templates
// per difficulty, and tutorial quests handed out before all of them.
struct SlotQuestData {
  std::vector<QuestDataDifficulty> questDeliveryByDifficulty;  // at least one entry
  std::vector<QuestData> EasyQuests;
  std::vector<QuestData> MediumQuests;
  std::vector<QuestData> HardQuests;
  std::vector<QuestData> VeryHardQuests;
  std::vector<TutorialQuestData> tutorialQuests;

  const std::vector<TutorialQuestData>& TutorialQuests() const { return tutorialQuests; }

  // For a cycle id of 0 or more.
  std::int32_t GetCycleNumber(std::int32_t id) const;
  QuestDataDifficulty GetDifficultyInCycle(std::int32_t id) const;
  // Throws ArgumentOutOfRange naming "difficulty" outside Easy to VeryHard.
  const std::vector<QuestData>& GetQuestDataPoolForDifficulty(QuestDataDifficulty difficulty) const;
};

struct SlotsQuestDatas {
  SlotQuestData slotQuestDataSlot0;
  SlotQuestData slotQuestDataSlot1;
  SlotQuestData slotQuestDataSlot2;

  // Throws ArgumentOutOfRange naming "slot" outside 0 to 2.
  const SlotQuestData& GetSlotQuests(int slot) const;
};

inline constexpr int SlotCount = 3;

}  // namespace Quests::Data
