#pragma once

#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/single_instance.h"
#include "scoring/character_places.h"
#include "ui/market_place.h"

// The market's column of places, one per character in sale order. Through it the character manager
// reaches the place of a character by index.
class MarketContent : public Engine::Component,
                      public Engine::SingleInstance<MarketContent>,
                      public CharacterPlaces {
 public:
  // The manager itself, not the interface it also provides.
  using Engine::SingleInstance<MarketContent>::Instance;

  void Awake() override;

  void AddMarketPlace(MarketPlace& place) { places.emplace_back(&place); }
  MarketPlace* GetMarketPlace(int index) const override;

 private:
  std::vector<Engine::Ref<MarketPlace>> places;
};
