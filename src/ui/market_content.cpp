/*
 * Builds the column of places once in Awake and has CharacterManager fill them, then relays place
 * clicks and coin changes to CharacterManager while enabled. Awake also provides the column under
 * two interfaces, through which a place is fetched by index and a purchase popup is opened. A
 * column that never finished its claim keeps built false, which makes enabling and lookups do
 * nothing.
 */
#include "ui/market_content.h"

#include <cmath>
#include <cstddef>

#include "core/event_manager.h"
#include "platform/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/ui/rect_transform.h"
#include "scoring/character_list.h"
#include "scoring/character_manager.h"
#include "ui/purchase_confirmation_popup.h"

// A second column in one scene would take the places' lookups from the first; it builds nothing
// and stays inert, the first keeps the market.
void MarketContent::Awake() {
  if (Instance() && Instance() != this) {
    Engine::Log::Error("Second instance of market content is not supported");
    return;
  }
  ClaimInstance();
  Engine::Provided<CharacterPlaces>::Provide(*this, *this);
  Engine::Provided<PurchaseConfirmation>::Provide(*this, *this);
  built = true;

  const ::CharacterList* list = CharacterManager::CharacterList();
  const int count = list ? list->NumberOfCharacters() : 0;
  // Sized before any copy is made, so a copy that fails leaves an empty slot and the later places
  // keep their characters' indices.
  marketPlaces.assign(static_cast<std::size_t>(count), {});
  for (int i = 0; i < count; ++i)
    if (Engine::SceneObject* copy = PlaceCopy(marketPlaceTemplate, YOffset + PlaceHeight * i))
      marketPlaces[static_cast<std::size_t>(i)] = copy->GetComponent<MarketPlace>();
  CharacterManager::InitializeMarketPlaces(Places());
  // With YOffset -100, PlaceHeight -200 and three characters, the places sit at -100, -300 and
  // -500, this one at -700, and the column becomes 900 high.
  PlaceCopy(comingSoonTemplate, YOffset + PlaceHeight * count);
  // The column's rect covers every place and the closing one, so a scroll reaches them all.
  if (contentRect) contentRect->SetSizeDelta({0, static_cast<float>(std::abs(YOffset + PlaceHeight * (count + 1)))});
}

Engine::SceneObject* MarketContent::PlaceCopy(const std::string& templateName, int y) {
  if (templateName.empty()) return nullptr;
  Engine::SceneObject* copy = GetWorld().Instantiate(templateName, {}, 0, &GetTransform());
  if (!copy) return nullptr;
  // A copy without a rect is still returned, but stays where its template put it.
  if (auto* rect = copy->GetComponent<Engine::RectTransform>()) {
    const float x = contentRect ? contentRect->AnchoredPosition().x : 0;
    rect->SetAnchoredPosition({x, static_cast<float>(y)});
  }
  return copy;
}

std::vector<CharacterPlace*> MarketContent::Places() const {
  std::vector<CharacterPlace*> places;
  places.reserve(marketPlaces.size());
  // Empty slots are passed on as null rather than skipped, so positions in the list still match
  // character indices.
  for (const Engine::Ref<MarketPlace>& place : marketPlaces) places.push_back(place.Get());
  return places;
}

void MarketContent::OnEnable() {
  if (!built) return;
  // Runs before the hub is looked up, so the states are refreshed even when there is no hub to
  // listen to.
  CharacterManager::UpdatePlacesState(Places());
  hub = EventManager::Instance();
  if (!hub) return;
  hub->MarketPlaceClick.Subscribe(this, &MarketContent::OnMarketPlaceClick);
  // A lambda has no object and method to be recognised by, so the tagged key stands in; OnDisable
  // must use the same tag to remove it.
  hub->CoinsChanged.Subscribe(Engine::HandlerKey::Tagged(this, 0),
                              [] { CharacterManager::ChangeAvailabilityOfNextCharacter(); });
}

void MarketContent::OnDisable() {
  if (!hub) return;
  hub->MarketPlaceClick.Unsubscribe(this, &MarketContent::OnMarketPlaceClick);
  hub->CoinsChanged.Unsubscribe(Engine::HandlerKey::Tagged(this, 0));
  hub.Reset();
}

void MarketContent::OnMarketPlaceClick(MarketPlace& place) { CharacterManager::OnMarketPlaceClick(place); }

MarketPlace* MarketContent::GetMarketPlace(int index) const {
  if (!built || index < 0 || static_cast<std::size_t>(index) >= marketPlaces.size()) return nullptr;
  return marketPlaces[static_cast<std::size_t>(index)].Get();
}

Engine::Event<>* MarketContent::ConfirmPurchase(const CharacterData& character) {
  PurchaseConfirmationPopup* popup = PurchaseConfirmationPopup::CreatePopup(character.Price);
  if (!popup) return nullptr;
  popup->ShowCharacter(character);
  // The event belongs to the popup, so the pointer must not be used once the popup is gone.
  return &popup->Result;
}
