/*
 * Raises the revive event for a finished ad, then closes the popup with false, which clears Result
 * without raising it.
 */
#include "ui/revive_btn.h"

#include "core/event_manager.h"
#include "ui/popup.h"

void ReviveBtn::OnOwnAdFinished(Engine::AdResult result) {
  if (result != Engine::AdResult::Finished) return;
  if (hub) hub->OnRevive();
  if (popupToClose) popupToClose->OnResult(false);
}
