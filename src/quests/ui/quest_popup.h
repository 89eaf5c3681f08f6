#pragma once

#include <string>

#include "ui/popup.h"

namespace Engine {
class Transform;
}

namespace Quests::UI {

// What the three quest dialogs share: they open over the dimmed game, only once the quests are
// loaded, and lift the dimming as they close.
class QuestPopup : public Popup {
 public:
  void OnEnable() override;

 protected:
  void Hide() override;
  // The live copy of the template, shown again, or one made under parent; none while the quests
  // are not loaded.
  static Popup* Open(const std::string& templateName, Engine::Transform& parent);
};

}  // namespace Quests::UI
