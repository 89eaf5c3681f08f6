#include "quests/ui/quest_popup.h"

#include "ui/ui_manager.h"

namespace Quests::UI {

// However it was opened (by the screen flow through its template, or by its own CreatePopup), a
// quest dialog is never shown over the undimmed game; it pops in as the other dialogs do.
void QuestPopup::OnEnable() {
  if (UIManager* ui = UIManager::Instance()) ui->ShowDimming();
  PlayAppearAnimation();
}

void QuestPopup::Hide() {
  Popup::Hide();
  if (UIManager* ui = UIManager::Instance()) ui->HideDimming();
}

Popup* QuestPopup::Open(const std::string& templateName, Engine::Transform& parent) {
  UIManager* ui = UIManager::Instance();
  return ui ? ui->OpenQuestPopup(templateName, parent) : nullptr;
}

}  // namespace Quests::UI
