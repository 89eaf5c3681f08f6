#pragma once

#include "platform/scene/component.h"
#include "scoring/character_places.h"

// One character's place in the market: which character it offers and the state it shows. The
// market screens give it its look and its click; the character manager drives its state.
class MarketPlace : public Engine::Component, public CharacterPlace {
 public:
  const CharacterData& Data() const override { return data; }
  CharacterAvailabilityState State() const override { return state; }

  void Initialize(const CharacterData& character) override { data = character; }
  void ChangeState(CharacterAvailabilityState newState) override { state = newState; }

 private:
  CharacterData data;
  CharacterAvailabilityState state = CharacterAvailabilityState::Locked;
};
