#pragma once

#include "platform/scene/ref.h"
#include "ui/ads_offer_button.h"

class Popup;

// The second-chance popup's revive offer. A finished revive ad resumes the run and closes the
// popup without its result, so the run does not end; a skipped or failed one leaves the popup
// open for another tap or the decline.
class ReviveBtn : public AdsOfferButton {
 public:
  // Authored with the popup: the second-chance popup the control sits on.
  Engine::Ref<Popup> popupToClose;

  ReviveBtn() : AdsOfferButton(AdsTypes::Revive) {}

 private:
  void OnOwnAdFinished(Engine::AdResult result) override;
};
