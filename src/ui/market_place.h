#pragma once

#include "platform/scene/component.h"
#include "scoring/character_data.h"

// One character's place in the market: which character it offers and the state it shows. The
// market screens give it its look and its click; the character manager drives its state.
class MarketPlace : public Engine::Component {
 public:
  const CharacterData& Data() const { return data; }
  CharacterAvailabilityState State() const { return state; }

  void Initialize(const CharacterData& character) { data = character; }
  void ChangeState(CharacterAvailabilityState newState) { state = newState; }

 private:
  CharacterData data;
  CharacterAvailabilityState state = CharacterAvailabilityState::Locked;
};
