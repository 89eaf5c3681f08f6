/*
 * Shows the coin total and keeps it current while enabled. Only the claimed instance subscribes.
 * Enabling writes the total first, since changes made while hidden were not heard.
 */
#include "ui/market_popup.h"

#include <string>

#include "core/event_manager.h"
#include "platform/ui/label.h"
#include "scoring/coins_manager.h"

void MarketPopup::Awake() { ClaimInstance(); }

void MarketPopup::OnEnable() {
  if (!IsInstance()) return;
  UpdateCoins();
  hub = EventManager::Instance();
  if (hub) hub->CoinsChanged.Subscribe(this, &MarketPopup::UpdateCoins);
}

void MarketPopup::OnDisable() {
  if (hub) hub->CoinsChanged.Unsubscribe(this, &MarketPopup::UpdateCoins);
  hub.Reset();
}

void MarketPopup::UpdateCoins() {
  if (coinsText) coinsText->SetText(std::to_string(CoinsManager::TotalCoins()));
}
