#pragma once

#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/single_instance.h"

// Holds the three current quests and lives as long as the app. The quests themselves arrive
// later; until then the manager never becomes initialized, which is how the rest of the game
// already treats a quest system that is switched off.
class QuestManager : public Engine::Component, public Engine::SingleInstance<QuestManager> {
 public:
  bool IsInitialized() const { return false; }
  void LoadQuests() {}

  void Awake() override {
    if (ClaimInstance()) Object().MarkSurvivesReload();
  }
};
