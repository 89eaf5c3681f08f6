#include "ui/market_content.h"

#include <cstddef>

void MarketContent::Awake() {
  if (ClaimInstance()) Engine::Provided<CharacterPlaces>::Provide(*this, *this);
}

MarketPlace* MarketContent::GetMarketPlace(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= places.size()) return nullptr;
  return places[static_cast<std::size_t>(index)].Get();
}
