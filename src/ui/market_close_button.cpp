/*
 * Passes a press to the hub as a market close, subscribed only while enabled so repeated showings
 * do not stack handlers.
 */
#include "ui/market_close_button.h"

#include "core/event_manager.h"
#include "platform/ui/button.h"

void MarketCloseButton::OnEnable() {
  SimpleButton::OnEnable();
  if (button) button->OnClick.Subscribe(this, &MarketCloseButton::OnClick);
}

void MarketCloseButton::OnDisable() {
  SimpleButton::OnDisable();
  if (button) button->OnClick.Unsubscribe(this, &MarketCloseButton::OnClick);
}

void MarketCloseButton::OnClick() {
  if (hub) hub->OnMarketClose();
}
