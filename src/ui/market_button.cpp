/*
 * Sends a press to the hub with the parent popup, and shows a pulsing mark while the next
 * character is affordable. The pulse is built once in Awake without starting; Check restarts it,
 * disabling pauses it and destruction kills it.
 */
#include "ui/market_button.h"

#include "core/event_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "scoring/character_manager.h"
#include "ui/popup_screen.h"

void MarketButton::Awake() {
  SimpleButton::Awake();
  if (button) button->OnClick.Subscribe(this, &MarketButton::OnClick);
  if (!attentionMark) return;
  const float scale = pulsationScale;
  // With the default values the mark scales to 1.15 over one second and back over the next,
  // endlessly.
  attentionMarkPulsation = Engine::Tween::ScaleTo(
      attentionMark->GetTransform(), Engine::Vec3{scale, scale, scale}, pulsationTime,
      {.ease = pulsationEase, .loops = -1, .loopType = Engine::LoopType::Yoyo, .autoPlay = false});
}

void MarketButton::OnEnable() {
  SimpleButton::OnEnable();
  if (hub) hub->CoinsChanged.Subscribe(this, &MarketButton::Check);
  // Coin changes are not heard while disabled, so the mark is brought up to date here.
  Check();
}

void MarketButton::OnDisable() {
  SimpleButton::OnDisable();
  if (hub) hub->CoinsChanged.Unsubscribe(this, &MarketButton::Check);
  attentionMarkPulsation.Pause();
}

void MarketButton::OnDestroy() { attentionMarkPulsation.Kill(); }

void MarketButton::OnClick() {
  if (hub) hub->OnMarketOpen(parentPopup.Get());
}

// The mark calls while the next character can be bought, and pulses from its start each time.
void MarketButton::Check() {
  const bool affordable = CharacterManager::CheckForEnoughCoinsForNextCharacter();
  SetMarkShown(affordable);
  if (affordable) attentionMarkPulsation.Restart();
}

void MarketButton::SetMarkShown(bool shown) {
  if (attentionMark) attentionMark->Object().SetActive(shown);
}
