#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "quests/data/slot_quest_data.h"
#include "quests/data/used_quests_ids.h"
#include "quests/quest.h"
#include "quests/saving/quests_save_data.h"

namespace Quests::Data {

// Chooses each slot's next quest: its tutorial quests first, then templates along the slot's
// difficulty pattern, each pool handed out completely before any template comes again.
//
// The slots' cycle ids belong to the quest manager, which saves them; the selector reads and
// advances the manager's array through the reference it is given.
class QuestSelector {
 public:
  QuestSelector(std::shared_ptr<const SlotsQuestDatas> slotsQuestDatas,
                const std::array<Saving::SlotQuestsIdsSaveData, 3>& slotIdsSaveDatas,
                std::array<std::int32_t, 3> numbersOfCompletedTutorialQuests,
                std::array<std::int32_t, 3>& currentQuestCycleIds);

  // The quest after the slot's current one. Lets the data's and the factory's errors through.
  std::unique_ptr<Quest> CreateNextQuest(int slotId);
  // A quest for the slot's current position: fills the slots when there is no save.
  std::unique_ptr<Quest> RecreateCurrentQuest(int slotId);

  std::array<UsedQuestsIds, 3>& UsedQuestsIdsArray() { return usedQuestsIdsArray; }
  const std::array<std::int32_t, 3>& NumbersOfCompletedTutorialQuests() const {
    return numbersOfCompletedTutorialQuests;
  }

 private:
  std::unique_ptr<Quest> Choose(int slotId, bool current);
  const QuestData* TakeElementAndMarkIt(int slotId, QuestDataDifficulty difficulty);

  std::array<UsedQuestsIds, 3> usedQuestsIdsArray;
  std::array<std::int32_t, 3> numbersOfCompletedTutorialQuests;
  std::shared_ptr<const SlotsQuestDatas> slotsQuestDatas;
  std::array<std::int32_t, 3>& cycleIds;
};

}  // namespace Quests::Data
