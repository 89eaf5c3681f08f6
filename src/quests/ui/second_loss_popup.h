#pragma once

#include "quests/ui/quest_popup.h"

namespace Quests::UI {

// Opens at the fall after a revive: the quests as they stand. Closing it ends the run through
// what the screen flow put in Result.
class SecondLossPopup : public QuestPopup {
 public:
  static SecondLossPopup* CreatePopup(Engine::Transform& parent);
};

}  // namespace Quests::UI
