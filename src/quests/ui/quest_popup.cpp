#include "quests/ui/quest_popup.h"

#include "core/session_quests.h"
#include "platform/log.h"
#include "ui/ui_manager.h"

namespace Quests::UI {

// However it was opened (by the screen flow through its template, or by its own CreatePopup), a
// quest dialog is never shown over the undimmed game.
void QuestPopup::OnEnable() {
  if (UIManager* ui = UIManager::Instance()) ui->ShowDimming();
}

void QuestPopup::Hide() {
  Popup::Hide();
  if (UIManager* ui = UIManager::Instance()) ui->HideDimming();
}

Popup* QuestPopup::Open(const std::string& templateName, Engine::Transform& parent) {
  const SessionQuests* quests = SessionQuests::Instance();
  if (!quests || !quests->IsInitialized()) {
    Engine::Log::Warning("Can't create popup because QuestManager is not initialized!");
    return nullptr;
  }
  UIManager* ui = UIManager::Instance();
  return ui ? ui->OpenPopup(templateName, parent) : nullptr;
}

}  // namespace Quests::UI
