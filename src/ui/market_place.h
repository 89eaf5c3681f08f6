#pragma once

#include "platform/math/vec3.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/tween/tween_handle.h"
#include "scoring/character_places.h"

namespace Engine {
class Image;
class Label;
}  // namespace Engine
class CharacterIconView;

// One character's place in the market: which character it offers and the state it shows. The
// character manager drives the state; the place shows it with its parts, and a click on its own
// image (taken only where a click can do something) tells the hub.
class MarketPlace : public Engine::Component, public CharacterPlace {
 public:
  // While the character can be bought, its price tag breathes this much larger and back.
  static constexpr float PricePulseScale = 1.08f;
  static constexpr float PricePulseSeconds = 0.7f;

  // Authored with the place.
  Engine::Ref<Engine::Image> charIcon;
  Engine::Ref<Engine::Image> checklistPlace;
  Engine::Ref<Engine::Image> checklistMarker;
  Engine::Ref<Engine::Image> coinIcon;
  Engine::Ref<Engine::Image> blackout;
  Engine::Ref<Engine::Label> priceText;
  Engine::Ref<Engine::Label> nameText;
  // A word for the state, so that no state is told by colour alone.
  Engine::Ref<Engine::Label> stateText;
  // The price on its tag; an owned character shows its check instead.
  Engine::Ref<Engine::Image> priceTag;
  // The card's face: highlighted while the character is worn.
  Engine::Ref<Engine::Image> face;
  Engine::Color faceColour{1, 1, 1, 1};
  Engine::Color selectedFaceColour{1, 1, 1, 1};
  Engine::Color selectedBorderColour{1, 1, 1, 1};
  // The price as the player can pay it, and as they cannot yet.
  Engine::Color affordablePriceColour{1, 1, 1, 1};
  Engine::Color tooDearPriceColour{1, 1, 1, 1};

  static constexpr const char* SelectedWord = "WEARING";
  static constexpr const char* BoughtWord = "TAP TO WEAR";
  static constexpr const char* AvailableWord = "TAP TO BUY";
  static constexpr const char* TooDearWord = "NEED COINS";
  static constexpr const char* LockedWord = "LOCKED";

  const CharacterData& Data() const override { return data; }
  CharacterAvailabilityState State() const override { return state; }
  // Whether a tap on the place reaches it.
  bool IsClickable() const;

  void Initialize(const CharacterData& character) override;
  void Initialize(const CharacterData* character);
  void ChangeState(CharacterAvailabilityState newState) override;

  // Bound to the place's click in its template: raises MarketPlaceClick with this place.
  void OnClick();

  void Awake() override;
  void OnDestroy() override;

 private:
  void StateToSelected();
  void StateToBought();
  void StateToAvailableForBuy();
  void StateToPotentiallyAvailableForBuy();
  void StateToLocked();

  void SetShown(const Engine::Ref<Engine::Image>& part, bool shown);
  void SetIconSilhouette(bool silhouette);
  void SetClickable(bool clickable);
  void RewritePrice(Engine::Color colour);
  void SetWord(const char* word);
  void SetHighlighted(bool highlighted);
  void PulsePrice(bool pulse);

  CharacterData data;
  CharacterAvailabilityState state = CharacterAvailabilityState::Locked;
  // The place's own background image: it receives the clicks.
  Engine::Ref<Engine::Image> marketSlotImage;
  Engine::Color borderColour;
  Engine::TweenHandle pricePulsation;
};
