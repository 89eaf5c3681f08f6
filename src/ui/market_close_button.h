#pragma once

#include "ui/simple_button.h"

// Closes the market: MarketClose, on which the screen flow gives the screen below its panels back.
class MarketCloseButton : public SimpleButton {
 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnClick();
};
