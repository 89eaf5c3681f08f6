#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <utility>

#include "core/event_args.h"
#include "core/session_quests.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/single_instance.h"
#include "quests/data/quest_selector.h"
#include "quests/data/slot_quest_data.h"
#include "quests/quest.h"
#include "quests/saving/quests_save_data.h"

class EventManager;
namespace Quests::Saving {
class QuestsSaverLoader;
}

// Holds the three current quests, one per slot, for as long as the app runs: built once from the
// save file (or, the first time, from the designer data), paid and replaced on a claim. The save
// file is written when the app loses focus, and also at the end of every frame in which a run
// ended or the runner fell and right after a claim or a replacement, so a killed app loses no
// quest progress; a claim's coins and the claimed quest reach the disk as one change. The
// session flow, in the run core below the quests, reaches it as the run's SessionQuests.
class QuestManager : public Engine::Component,
                     public Engine::SingleInstance<QuestManager>,
                     public SessionQuests {
 public:
  // The manager itself, not the interface it also provides.
  using Engine::SingleInstance<QuestManager>::Instance;

  using QuestArray = std::array<std::unique_ptr<::Quests::Quest>, 3>;

  // Per slot, the running position in the slot's difficulty pattern; the chooser advances it.
  std::array<std::int32_t, 3> currentQuestCycleIds{};

  bool IsInitialized() const override { return isInitialized; }
  void LoadQuests() override;

  const QuestArray& CurrentQuests() const { return currentQuests; }
  // Pays the slot's quest when it is completed and puts the next one in its place; the slot's
  // quest after the call (nullptr before the quests are loaded or for a slot that is not 0-2).
  ::Quests::Quest* ClaimAndReplaceQuest(int slotId);
  // The next quest in the slot whatever the state of the current one; a completed one is lost.
  ::Quests::Quest* ForceReplaceQuest(int slotId);

  void SetSlotsQuestDatas(std::shared_ptr<const ::Quests::Data::SlotsQuestDatas> datas) {
    slotsQuestDatas = std::move(datas);
  }
  void SetNotInitialize(bool value) { notInitialize = value; }

  void Awake() override;
  void Start() override;
  void LateUpdate(float dt) override;
  void OnDestroy() override;

 private:
  ::Quests::Saving::QuestsSaverLoader* SaverLoader() const;
  void StartFromSave(const ::Quests::Saving::QuestsSaveData& saved);
  void StartAfresh();
  bool Replace(int slotId);
  bool IsSlot(int slotId) const;
  void SaveQuests();
  // A run's end and a fall: the progress is saved once the frame's handlers have had their say.
  void OnSessionEnd() { saveAtFrameEnd = true; }
  void OnPlayerLosing(const EventArgs::PlayerLosingArgs& /*args*/) { saveAtFrameEnd = true; }

  bool isInitialized = false;
  bool saveAtFrameEnd = false;
  Engine::Ref<EventManager> hub;  // where the run's ends are heard
  std::shared_ptr<const ::Quests::Data::SlotsQuestDatas> slotsQuestDatas;
  QuestArray currentQuests;
  bool notInitialize = false;
  std::unique_ptr<::Quests::Data::QuestSelector> questSelector;
};
