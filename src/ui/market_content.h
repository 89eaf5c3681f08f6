#pragma once

#include <cstddef>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/single_instance.h"
#include "ui/market_place.h"

// The market's column of places, one per character in sale order. Through it the character manager
// reaches the place of a character by index.
class MarketContent : public Engine::Component, public Engine::SingleInstance<MarketContent> {
 public:
  void Awake() override { ClaimInstance(); }

  void AddMarketPlace(MarketPlace& place) { places.emplace_back(&place); }
  // None at or beyond the number of places, or when that place is gone.
  MarketPlace* GetMarketPlace(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= places.size()) return nullptr;
    return places[static_cast<std::size_t>(index)].Get();
  }

 private:
  std::vector<Engine::Ref<MarketPlace>> places;
};
