#pragma once

#include "platform/events/event.h"
#include "platform/scene/provided.h"
#include "scoring/character_data.h"

// Where the player confirms a purchase: the market's confirmation popup, provided by the market
// while it exists. The character manager asks; the market's screens answer.
class PurchaseConfirmation {
 public:
  static PurchaseConfirmation* Instance() { return Engine::Provided<PurchaseConfirmation>::Get(); }

  // Shows the character and its price, and gives the event whose handlers run only if the player
  // confirms; they are forgotten either way. None when no popup could be opened.
  virtual Engine::Event<>* ConfirmPurchase(const CharacterData& character) = 0;

 protected:
  ~PurchaseConfirmation() = default;
};
