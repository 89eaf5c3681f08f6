/*
 * Picks the next quest for a slot and keeps the bookkeeping that prevents early repeats. Choose
 * first hands out the slot's tutorial quests, then walks the difficulty pattern by cycle id, and
 * TakeElementAndMarkIt draws an unused template from the pool of that difficulty. The used flags
 * and tutorial counts live here and are read back for saving, while the cycle ids are changed
 * directly in the caller's array.
 */
#include "quests/data/quest_selector.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/log.h"
#include "platform/random.h"
#include "quests/argument_out_of_range.h"

namespace Quests::Data {

// The flags and tutorial counts are copied, but cycleIds stays bound to the caller's array, which
// must therefore outlive the selector.
QuestSelector::QuestSelector(std::shared_ptr<const SlotsQuestDatas> slotsQuestDatas_,
                             const std::array<Saving::SlotQuestsIdsSaveData, 3>& slotIdsSaveDatas,
                             std::array<std::int32_t, 3> numbersOfCompletedTutorialQuests_,
                             std::array<std::int32_t, 3>& currentQuestCycleIds)
    : usedQuestsIdsArray{UsedQuestsIds(slotIdsSaveDatas[0]), UsedQuestsIds(slotIdsSaveDatas[1]),
                         UsedQuestsIds(slotIdsSaveDatas[2])},
      numbersOfCompletedTutorialQuests(numbersOfCompletedTutorialQuests_),
      slotsQuestDatas(std::move(slotsQuestDatas_)),
      cycleIds(currentQuestCycleIds) {}

std::unique_ptr<Quest> QuestSelector::CreateNextQuest(int slotId) { return Choose(slotId, false); }

std::unique_ptr<Quest> QuestSelector::RecreateCurrentQuest(int slotId) { return Choose(slotId, true); }

std::unique_ptr<Quest> QuestSelector::Choose(int slotId, bool current) {
  const SlotQuestData& slot = slotsQuestDatas->GetSlotQuests(slotId);
  const auto index = static_cast<std::size_t>(slotId);

  const std::vector<TutorialQuestData>& tutorials = slot.TutorialQuests();
  std::int32_t& tutorialsGiven = numbersOfCompletedTutorialQuests[index];
  // The sign test comes before the cast, since a negative count would turn into a huge index, and
  // the bounds test comes before the element is read.
  if (tutorialsGiven >= 0 && static_cast<std::size_t>(tutorialsGiven) < tutorials.size() &&
      tutorials[static_cast<std::size_t>(tutorialsGiven)].AreConditionsMet()) {
    Engine::Log::Info("Creating tutorial quest for slot " + std::to_string(slotId) + " of index " +
                      std::to_string(tutorialsGiven));
    // Tutorial quests are built for cycle 0 and leave the cycle id alone. The count goes up after
    // the build, so an exception leaves the same tutorial next in line.
    std::unique_ptr<Quest> quest = tutorials[static_cast<std::size_t>(tutorialsGiven)].CreateQuest(0);
    ++tutorialsGiven;
    return quest;
  }

  std::int32_t& id = cycleIds[index];
  // Cancels the first increment of the loop, so the search starts at the slot's present id: 4 goes
  // to 3 and back to 4.
  if (current) --id;
  // Data whose pattern names only empty pools would keep the slot searching for ever; one whole
  // pattern without a template is as far as a search can usefully go.
  const std::size_t patternLength = slot.questDeliveryByDifficulty.size();
  // An empty pool costs its id and the search moves on. With the pattern Easy, Hard and no hard
  // templates, a slot at id 0 skips 1 and takes an easy quest at id 2, which is cycle 1.
  for (std::size_t tries = 0; tries < patternLength; ++tries) {
    ++id;
    if (const QuestData* found = TakeElementAndMarkIt(slotId, slot.GetDifficultyInCycle(id)))
      return found->CreateQuest(slot.GetCycleNumber(id));
  }
  throw std::runtime_error("No quest template in any pool of slot " + std::to_string(slotId));
}

// Flag i belongs to template i of the pool. The pointer returned leads into the shared quest data,
// which the selector keeps alive; null means the pool is empty.
const QuestData* QuestSelector::TakeElementAndMarkIt(int slotId, QuestDataDifficulty difficulty) {
  const std::vector<QuestData>& pool = slotsQuestDatas->GetSlotQuests(slotId).GetQuestDataPoolForDifficulty(difficulty);
  if (pool.empty()) {
    Engine::Log::Warning("No quests in pool of slot " + std::to_string(slotId) + " of type " + Name(difficulty));
    return nullptr;
  }
  UsedQuestsIds& used = usedQuestsIdsArray[static_cast<std::size_t>(slotId)];
  std::vector<bool>* ids = &used.GetUsedQuestsIds(difficulty);
  // Saved flags may come from a pool of another size. Their indexes can't be matched to the
  // templates any more, so the pass starts over.
  if (ids->size() != pool.size()) {
    Engine::Log::Warning("Length of marked Ids (" + std::to_string(ids->size()) + ") and length of quest pool (" +
                         std::to_string(pool.size()) + ") is different for slot " + std::to_string(slotId) + " of " +
                         Name(difficulty) + ". Resetting Ids array");
    ids = &used.ResetQuestsIds(difficulty, pool.size());
  }
  std::vector<std::size_t> free;
  for (std::size_t i = 0; i < ids->size(); ++i)
    if (!(*ids)[i]) free.push_back(i);
  // The pass is complete, so a new one begins with the whole pool free. With flags 1, 0, 1 the
  // draw must take template 1; the call after that clears the flags and may draw any of the three.
  if (free.empty()) {
    Engine::Log::Warning("No remaining quests for slot " + std::to_string(slotId) + " of " + Name(difficulty) +
                         " difficulty. Updating pool");
    ids->assign(ids->size(), false);
    for (std::size_t i = 0; i < ids->size(); ++i) free.push_back(i);
  }
  const std::size_t picked = free[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(free.size())))];
  (*ids)[picked] = true;
  return &pool[picked];
}

}  // namespace Quests::Data
