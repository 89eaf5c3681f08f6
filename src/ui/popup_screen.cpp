/*
 * Switches the direct children together; ShowPanels also shows a panel that was already hidden
 * before HidePanels.
 */
#include "ui/popup_screen.h"

#include "platform/scene/scene_object.h"

void PopupScreen::HidePanels() {
  for (Engine::SceneObject* panel : Object().Children()) panel->SetActive(false);
}

void PopupScreen::ShowPanels() {
  for (Engine::SceneObject* panel : Object().Children()) panel->SetActive(true);
}
