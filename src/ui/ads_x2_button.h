#pragma once

#include "platform/tween/ease.h"
#include "platform/tween/tween_handle.h"
#include "ui/ads_offer_button.h"

// The post-game screen's double-coins offer. It pulses while enabled; once its ad has finished,
// score keeping pays the run out again and the offer hides for the rest of the scene.
class AdsX2Button : public AdsOfferButton {
 public:
  // Authored with the control.
  float pulsationScale = 1.15f;
  float pulsationTime = 1;
  Engine::Ease pulsationEase = Engine::Ease::InOutQuart;

  AdsX2Button() : AdsOfferButton(AdsTypes::X2) {}

  bool IsPulsing() const { return adsButtonPulsation.IsPlaying(); }

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

  void Enable() override;
  void Disable() override;
  // Neither drawn nor tappable any more; the pulsation stops.
  void Hide();

 private:
  void OnOwnAdFinished(Engine::AdResult result) override;

  Engine::TweenHandle adsButtonPulsation;
};
