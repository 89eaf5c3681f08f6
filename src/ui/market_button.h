#pragma once

#include "platform/scene/ref.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_handle.h"
#include "ui/simple_button.h"

class PopupScreen;
namespace Engine {
class Image;
}

// Opens the market over the screen it sits on: MarketOpen with that screen. While the balance
// covers the next character's price, its attention mark pulses.
class MarketButton : public SimpleButton {
 public:
  // Authored with the control.
  Engine::Ref<PopupScreen> parentPopup;
  Engine::Ref<Engine::Image> attentionMark;
  float pulsationScale = 1.15f;
  float pulsationTime = 1;
  Engine::Ease pulsationEase = Engine::Ease::InOutQuart;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnClick();
  void Check();
  void SetMarkShown(bool shown);

  Engine::TweenHandle attentionMarkPulsation;
};
