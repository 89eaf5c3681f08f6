#pragma once

#include "quests/ui/quest_popup.h"

namespace Quests::UI {

// Opens at a run's first fall: the quests as they stand and, once the ads are wired, the revive
// offer. Declining ends the run through what the screen flow put in Result.
class SecondChancePopup : public QuestPopup {
 public:
  static SecondChancePopup* CreatePopup(Engine::Transform& parent);
};

}  // namespace Quests::UI
