/*
 * Runs the three quest slots: loads or creates their quests, replaces them when claimed or forced,
 * and saves the whole state. LoadQuests builds a selector and fills the slots, and isInitialized
 * then opens the way for replacing and saving. The selector works on this object's
 * currentQuestCycleIds, so a draw changes the very ids that SaveQuests writes. Saves happen on
 * lost focus, after a replacement, and at the end of a frame in which one was asked for.
 */
#include "quests/quest_manager.h"

#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "core/event_manager.h"
#include "core/game_manager.h"
#include "platform/log.h"
#include "platform/scene/world.h"
#include "platform/storage/file_writer.h"
#include "quests/quest_factory.h"
#include "quests/saving/quests_saver_loader.h"

using Quests::Data::QuestDataDifficulty;
using Quests::Saving::QuestSaveData;
using Quests::Saving::QuestsSaveData;
using Quests::Saving::QuestsSaverLoader;
using Quests::Saving::SlotQuestsIdsSaveData;

void QuestManager::Awake() {
  // An object that fails to become the instance registers nothing, and OnDestroy relies on that.
  if (!ClaimInstance()) return;
  Engine::Provided<SessionQuests>::Provide(*this, *this);
  Object().MarkSurvivesReload();
  GetWorld().FocusLost.Subscribe(this, &QuestManager::SaveQuests);
  // The quests judge a fall in their own handlers, which come after this one: the save waits for
  // the frame's end.
  hub = EventManager::Instance();
  if (!hub) return;
  hub->PlayerLosing.Subscribe(this, &QuestManager::OnPlayerLosing);
  hub->SessionEnd.Subscribe(this, &QuestManager::OnSessionEnd);
}

// When the tutorial is due next session, the quests stay unloaded, and slot requests and saves are
// turned away until LoadQuests has run.
void QuestManager::Start() {
  const GameManager* game = GameManager::Instance();
  if (game && game->WillTutorialBeShownNextSession()) return;
  if (!isInitialized) LoadQuests();
}

void QuestManager::LateUpdate(float /*dt*/) {
  // The exchange clears the request even when the quests aren't loaded, so an old request can't
  // trigger a save after a later load.
  if (!std::exchange(saveAtFrameEnd, false) || !isInitialized) return;
  SaveQuests();
}

void QuestManager::OnDestroy() {
  // Undoes just what Awake registered. A rejected duplicate never set hub, so it stops at the next
  // test.
  if (IsInstance()) GetWorld().FocusLost.Unsubscribe(this, &QuestManager::SaveQuests);
  if (!hub) return;
  hub->PlayerLosing.Unsubscribe(this, &QuestManager::OnPlayerLosing);
  hub->SessionEnd.Unsubscribe(this, &QuestManager::OnSessionEnd);
  hub.Reset();
}

QuestsSaverLoader* QuestManager::SaverLoader() const { return GetWorld().FindAppState<QuestsSaverLoader>(); }

void QuestManager::LoadQuests() {
  if (isInitialized) {
    Engine::Log::Error("QuestManager is already initialized!");
    return;
  }
  if (notInitialize) return;
  if (!slotsQuestDatas) {
    Engine::Log::Error("QuestManager has no quest data: the quests stay off");
    return;
  }
  QuestsSaverLoader* saverLoader = SaverLoader();
  // Without a saver the game is treated as having no save, and the quests start afresh.
  std::optional<QuestsSaveData> saved = saverLoader ? saverLoader->Load() : std::nullopt;
  try {
    if (saved)
      StartFromSave(*saved);
    else
      StartAfresh();
  } catch (const std::exception& error) {
    // Only broken designer data gets here (start-up validation keeps it out); the quests built
    // so far go, and with them their handlers, and the next run start tries again.
    Engine::Log::Error(std::string("Could not load the quests: ") + error.what());
    // The quests are dropped along with the selector, so a later attempt doesn't find a
    // half-filled set of slots.
    for (auto& quest : currentQuests) quest.reset();
    questSelector.reset();
    return;
  }
  // Set last: until each slot has been filled, IsSlot and SaveQuests turn callers away.
  isInitialized = true;
}

void QuestManager::StartFromSave(const QuestsSaveData& saved) {
  // The ids must be in place before a quest is drawn, because the selector reads them through a
  // reference to this member.
  currentQuestCycleIds = saved.currentQuestCycleIds;
  questSelector = std::make_unique<Quests::Data::QuestSelector>(slotsQuestDatas, saved.slotQuestsIdsSaveDatas,
                                                                saved.numbersOfCompletedTutorialQuests,
                                                                currentQuestCycleIds);
  for (std::size_t slot = 0; slot < currentQuests.size(); ++slot) {
    const QuestSaveData& quest = saved.questSaveDatas[slot];
    if (quest.QuestType == Quests::QuestType::Unset) {
      // Every slot must hold a quest for the screens and the next save; the slot moves on.
      Engine::Log::Warning("Saved quest of slot " + std::to_string(slot) + " is Unset; a new quest is drawn for it");
      currentQuests[slot] = questSelector->CreateNextQuest(static_cast<int>(slot));
      continue;
    }
    // A restored quest doesn't go through the selector: the saved ids, flags and tutorial counts
    // already include it, and drawing again would move the slot on.
    currentQuests[slot] = Quests::QuestFactory::Restore(quest);
  }
}

// The flags are sized to the pools up front; otherwise the selector would find a length mismatch
// at the first draw from a filled pool and log a warning.
void QuestManager::StartAfresh() {
  std::array<SlotQuestsIdsSaveData, 3> flags;
  for (int slot = 0; slot < Quests::Data::SlotCount; ++slot) {
    const Quests::Data::SlotQuestData& data = slotsQuestDatas->GetSlotQuests(slot);
    SlotQuestsIdsSaveData& ids = flags[static_cast<std::size_t>(slot)];
    ids.easyUsedQuestsIds.assign(data.EasyQuests.size(), false);
    ids.mediumUsedQuestsIds.assign(data.MediumQuests.size(), false);
    ids.hardUsedQuestsIds.assign(data.HardQuests.size(), false);
    ids.veryHardUsedQuestsIds.assign(data.VeryHardQuests.size(), false);
  }
  questSelector =
      std::make_unique<Quests::Data::QuestSelector>(slotsQuestDatas, flags, std::array<std::int32_t, 3>{},
                                                    currentQuestCycleIds);
  // Draws at the position the slot's id already has, where CreateNextQuest would step past that
  // pattern entry.
  for (int slot = 0; slot < Quests::Data::SlotCount; ++slot)
    currentQuests[static_cast<std::size_t>(slot)] = questSelector->RecreateCurrentQuest(slot);
}

// Guards the operations that take a slot number. The load test comes first, because before loading
// there is neither a selector nor a quest to work with.
bool QuestManager::IsSlot(int slotId) const {
  if (!isInitialized) {
    Engine::Log::Warning("Quests are not loaded");
    return false;
  }
  if (slotId < 0 || slotId >= Quests::Data::SlotCount) {
    Engine::Log::Error("Unexpected slot number " + std::to_string(slotId) + ". Must be 0-2");
    return false;
  }
  return true;
}

// The assignment happens after the new quest has been built, so when the selector throws, the old
// quest keeps its slot. On success the assignment destroys the old quest, and pointers to it
// become invalid.
bool QuestManager::Replace(int slotId) {
  try {
    currentQuests[static_cast<std::size_t>(slotId)] = questSelector->CreateNextQuest(slotId);
    return true;
  } catch (const std::exception& error) {
    Engine::Log::Error("Could not choose the next quest of slot " + std::to_string(slotId) + ": " + error.what());
    return false;
  }
}

Quests::Quest* QuestManager::ClaimAndReplaceQuest(int slotId) {
  if (!IsSlot(slotId)) return nullptr;
  // A reference to the slot's pointer, not to the quest, so the return below gives whichever quest
  // the slot holds after Replace.
  auto& quest = currentQuests[static_cast<std::size_t>(slotId)];
  if (quest->IsCompleted()) {
    // The coins go to the settings and the paid quest to the quest save; written apart, a kill
    // between the two would let the quest be claimed twice, or lose its coins.
    std::optional<Engine::FileWriter::Group> together;
    if (auto* writer = GetWorld().FindAppState<Engine::FileWriter>()) together.emplace(*writer);
    // Paid before Replace, which destroys the quest. If Replace fails, the claimed quest stays and
    // is saved as claimed; a further call pays nothing more but tries the replacement again.
    quest->ClaimReward();
    Replace(slotId);
    SaveQuests();
  } else {
    Engine::Log::Warning("Can't claim uncompleted quest");
  }
  return quest.get();
}

Quests::Quest* QuestManager::ForceReplaceQuest(int slotId) {
  if (!IsSlot(slotId)) return nullptr;
  auto& quest = currentQuests[static_cast<std::size_t>(slotId)];
  // The handlers are bound to the quest object, so they must be gone before Replace destroys it. A
  // completed quest has already removed its own.
  if (!quest->IsCompleted()) quest->Unsubscribe();
  Engine::Log::Warning("Quest is forcefully replaced");
  Replace(slotId);
  SaveQuests();
  return quest.get();
}

// Gathers one snapshot from two owners: the cycle ids and quests from this object, the used flags
// and tutorial counts from the selector. The isInitialized test also ensures that the selector
// exists before it is read.
void QuestManager::SaveQuests() {
  if (!isInitialized) {
    Engine::Log::Warning("Quests are not loaded to be saved");
    return;
  }
  QuestsSaverLoader* saverLoader = SaverLoader();
  if (!saverLoader) return;
  QuestsSaveData data;
  data.currentQuestCycleIds = currentQuestCycleIds;
  for (std::size_t slot = 0; slot < currentQuests.size(); ++slot) {
    data.slotQuestsIdsSaveDatas[slot] = questSelector->UsedQuestsIdsArray()[slot].FormSaveData();
    data.questSaveDatas[slot] = currentQuests[slot]->Values();
  }
  data.numbersOfCompletedTutorialQuests = questSelector->NumbersOfCompletedTutorialQuests();
  saverLoader->Save(data);
}
