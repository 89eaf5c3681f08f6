#include "ui/ads_x2_button.h"

#include "platform/scene/scene_object.h"
#include "platform/tween/tween.h"

void AdsX2Button::Awake() {
  AdsOfferButton::Awake();
  const float scale = pulsationScale;
  adsButtonPulsation = Engine::Tween::ScaleTo(
      GetTransform(), Engine::Vec3{scale, scale, scale}, pulsationTime,
      {.ease = pulsationEase, .loops = -1, .loopType = Engine::LoopType::Yoyo, .autoPlay = false});
}

void AdsX2Button::OnDisable() {
  AdsOfferButton::OnDisable();
  adsButtonPulsation.Pause();
}

void AdsX2Button::OnDestroy() { adsButtonPulsation.Kill(); }

void AdsX2Button::Enable() {
  AdsOfferButton::Enable();
  adsButtonPulsation.Restart();
}

void AdsX2Button::Disable() {
  AdsOfferButton::Disable();
  adsButtonPulsation.Rewind();
}

// The label and icon go with the image, so the whole control leaves the screen.
void AdsX2Button::Hide() {
  adsButtonPulsation.Pause();
  Object().SetActive(false);
}

// Skipped and failed ads leave the offer as it is; the post-game screen answers a failure.
void AdsX2Button::OnOwnAdFinished(Engine::AdResult result) {
  if (result == Engine::AdResult::Finished) Hide();
}
