#include "ui/ui_manager.h"

void UIManager::Awake() {
  if (ClaimInstance()) Engine::Provided<RunScreens>::Provide(*this, *this);
}
