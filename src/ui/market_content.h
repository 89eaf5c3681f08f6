#pragma once

#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/single_instance.h"
#include "scoring/character_places.h"
#include "scoring/purchase_confirmation.h"
#include "ui/market_place.h"

class EventManager;
namespace Engine {
class RectTransform;
}

// The market's column of places, one per character in sale order and a closing coming-soon
// place, built once when it is first created. Through it the character manager reaches the place
// of a character by index and asks for a purchase to be confirmed. While shown, it hands clicks on
// places and changes of the balance to the character manager.
class MarketContent : public Engine::Component,
                      public Engine::SingleInstance<MarketContent>,
                      public CharacterPlaces,
                      public PurchaseConfirmation {
 public:
  // The column itself, not the interfaces it also provides.
  using Engine::SingleInstance<MarketContent>::Instance;

  // Authored with the column: the templates of a place and of the closing place, the column's
  // rect, where the first place sits and the step to the next (negative: downwards).
  std::string marketPlaceTemplate;
  std::string comingSoonTemplate;
  Engine::Ref<Engine::RectTransform> contentRect;
  int YOffset = 0;
  int PlaceHeight = 0;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  MarketPlace* GetMarketPlace(int index) const override;
  int NumberOfPlaces() const { return static_cast<int>(marketPlaces.size()); }
  Engine::Event<>* ConfirmPurchase(const CharacterData& character) override;

 private:
  // A copy of a template under the column, at the column's x and that y; null when none was made.
  Engine::SceneObject* PlaceCopy(const std::string& templateName, int y);
  std::vector<CharacterPlace*> Places() const;
  void OnMarketPlaceClick(MarketPlace& place);

  std::vector<Engine::Ref<MarketPlace>> marketPlaces;
  bool built = false;
  Engine::Ref<EventManager> hub;  // where the handlers are subscribed while shown
};
