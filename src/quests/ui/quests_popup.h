#pragma once

#include "quests/ui/quest_popup.h"

namespace Quests::UI {

// Opens at the start of every run once the tutorial runs are over: the three quests, claimable
// where complete, before the first tap. Its close control only closes it; nothing waits on Result.
class QuestsPopup : public QuestPopup {
 public:
  static void CreatePopup(Engine::Transform& parent);
};

}  // namespace Quests::UI
