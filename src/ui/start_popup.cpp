/*
 * Fills the best score and the coins each time the screen is shown, then keeps the coins current
 * through the hub's change event until it is hidden. The best score is read only at showing.
 */
#include "ui/start_popup.h"

#include <string>

#include "core/event_manager.h"
#include "platform/ui/label.h"
#include "scoring/coins_manager.h"
#include "scoring/score_manager.h"

void StartPopup::Awake() { ClaimInstance(); }

void StartPopup::OnEnable() {
  if (!IsInstance()) return;
  const ScoreManager* score = ScoreManager::Instance();
  if (bestScoreText) bestScoreText->SetText(std::to_string(score ? score->BestScore() : 0));
  UpdateCoins();
  hub = EventManager::Instance();
  if (hub) hub->CoinsChanged.Subscribe(this, &StartPopup::UpdateCoins);
}

void StartPopup::OnDisable() {
  // The hub kept from OnEnable is the one subscribed to, so the unsubscribe has to go there.
  if (hub) hub->CoinsChanged.Unsubscribe(this, &StartPopup::UpdateCoins);
  hub.Reset();
}

void StartPopup::UpdateCoins() {
  if (coinsText) coinsText->SetText(std::to_string(CoinsManager::TotalCoins()));
}
