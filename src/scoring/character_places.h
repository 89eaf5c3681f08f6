#pragma once

#include "platform/scene/provided.h"
#include "scoring/character_data.h"

// A market place as the character manager sees it: the character it offers and the state it
// shows. The market's screens implement it; the manager drives the state.
class CharacterPlace {
 public:
  virtual const CharacterData& Data() const = 0;
  virtual CharacterAvailabilityState State() const = 0;
  virtual void Initialize(const CharacterData& character) = 0;
  virtual void ChangeState(CharacterAvailabilityState newState) = 0;

 protected:
  ~CharacterPlace() = default;
};

// The market's column of places, one per character in sale order, while the market is shown.
class CharacterPlaces {
 public:
  static CharacterPlaces* Instance() { return Engine::Provided<CharacterPlaces>::Get(); }

  // None at or beyond the number of places, or when that place is gone.
  virtual CharacterPlace* GetMarketPlace(int index) const = 0;

 protected:
  ~CharacterPlaces() = default;
};
