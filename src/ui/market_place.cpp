/*
 * Holds a copy of one character's data and shows it as a card whose look depends on the
 * availability state. Initialize fills in the icon, name and price; ChangeState then records the
 * state and runs the one method that sets the parts for it. Those methods share small setters that
 * skip unassigned parts. A click changes nothing here: it goes to the hub with this place as its
 * argument.
 */
#include "ui/market_place.h"

#include <string>

#include "core/event_manager.h"
#include "platform/log.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "ui/character_icon_view.h"

void MarketPlace::Awake() {
  marketSlotImage = Object().GetComponent<Engine::Image>();
  // The colour SetHighlighted returns to, so it has to be read before any highlight overwrites it.
  if (marketSlotImage) borderColour = marketSlotImage->GetColor();
}

// The pulse loops endlessly and would not finish by itself.
void MarketPlace::OnDestroy() { pricePulsation.Kill(); }

// The image's raycast flag is the sole record of clickability, so without an image the place is
// never clickable.
bool MarketPlace::IsClickable() const { return marketSlotImage && marketSlotImage->RaycastTarget(); }

void MarketPlace::Initialize(const CharacterData& character) { Initialize(&character); }

void MarketPlace::Initialize(const CharacterData* character) {
  if (!character) {
    Engine::Log::Error("No character data to initialize");
    return;
  }
  // Kept as a copy because RewritePrice reads the price again on later state changes.
  data = *character;
  if (charIcon)
    if (auto* view = charIcon->Object().GetComponent<CharacterIconView>()) view->Show(data.Icon);
  if (nameText) nameText->SetText(data.Name);
  if (priceText) priceText->SetText(std::to_string(data.Price));
}

void MarketPlace::ChangeState(CharacterAvailabilityState newState) {
  // Stored before the switch, so an unknown value is still reported by State, while the parts keep
  // their previous look and an error is logged.
  state = newState;
  switch (newState) {
    case CharacterAvailabilityState::Selected: StateToSelected(); return;
    case CharacterAvailabilityState::Bought: StateToBought(); return;
    case CharacterAvailabilityState::AvailableForBuy: StateToAvailableForBuy(); return;
    case CharacterAvailabilityState::PotentiallyAvailableForBuy: StateToPotentiallyAvailableForBuy(); return;
    case CharacterAvailabilityState::Locked: StateToLocked(); return;
  }
  Engine::Log::Error("Unknown character availability state " + std::to_string(static_cast<int>(newState)));
}

void MarketPlace::OnClick() {
  if (EventManager* hub = EventManager::Instance()) hub->OnMarketPlaceClick(*this);
}

// The parts of each state; what a state leaves alone stays as the state before set it, or as the
// template authored it (no check, no shade).

void MarketPlace::StateToSelected() {
  // The silhouette, shade and click target are not set here; coming from Bought, the silhouette is
  // already off.
  SetShown(checklistPlace, true);
  SetShown(checklistMarker, true);
  SetShown(coinIcon, false);
  SetShown(priceTag, false);
  SetWord(SelectedWord);
  SetHighlighted(true);
  PulsePrice(false);
}

void MarketPlace::StateToBought() {
  SetIconSilhouette(false);
  // The shade and click target are left alone: coming from AvailableForBuy, the shade is already
  // off and clicks are on.
  SetShown(checklistPlace, true);
  SetShown(checklistMarker, false);
  SetShown(coinIcon, false);
  SetShown(priceTag, false);
  SetWord(BoughtWord);
  SetHighlighted(false);
  PulsePrice(false);
}

void MarketPlace::StateToAvailableForBuy() {
  SetIconSilhouette(false);
  SetShown(checklistPlace, false);
  SetShown(coinIcon, true);
  SetShown(priceTag, true);
  // Undoes what the locked and too-dear states set; without it the place would stay deaf to the
  // tap its word invites.
  SetClickable(true);
  SetShown(blackout, false);
  RewritePrice(affordablePriceColour);
  SetWord(AvailableWord);
  SetHighlighted(false);
  PulsePrice(true);
}

void MarketPlace::StateToPotentiallyAvailableForBuy() {
  SetIconSilhouette(false);
  SetShown(checklistPlace, false);
  SetShown(coinIcon, true);
  SetShown(priceTag, true);
  // The price is shown but cannot be paid yet, so taps are kept from the place until a later state
  // turns them on again.
  SetClickable(false);
  SetShown(blackout, true);
  RewritePrice(tooDearPriceColour);
  SetWord(TooDearWord);
  SetHighlighted(false);
  PulsePrice(false);
}

void MarketPlace::StateToLocked() {
  SetIconSilhouette(true);
  SetShown(checklistPlace, false);
  SetShown(coinIcon, false);
  // The tag stays visible, but the price is not rewritten: the label keeps its figure and whatever
  // colour it last had.
  SetShown(priceTag, true);
  SetClickable(false);
  SetShown(blackout, true);
  SetWord(LockedWord);
  SetHighlighted(false);
  PulsePrice(false);
}

void MarketPlace::SetShown(const Engine::Ref<Engine::Image>& part, bool shown) {
  if (part) part->Object().SetActive(shown);
}

void MarketPlace::SetIconSilhouette(bool silhouette) {
  if (!charIcon) return;
  if (auto* view = charIcon->Object().GetComponent<CharacterIconView>()) view->SetSilhouette(silhouette);
}

void MarketPlace::SetClickable(bool clickable) {
  if (marketSlotImage) marketSlotImage->SetRaycastTarget(clickable);
}

void MarketPlace::RewritePrice(Engine::Color colour) {
  if (!priceText) return;
  // The figure comes from the stored data, so Initialize must have run for it to be the
  // character's own price.
  priceText->SetText(std::to_string(data.Price));
  priceText->SetColor(colour);
}

void MarketPlace::SetWord(const char* word) {
  if (stateText) stateText->SetText(word);
}

void MarketPlace::SetHighlighted(bool highlighted) {
  if (face) face->SetColor(highlighted ? selectedFaceColour : faceColour);
  // The border falls back to the colour read in Awake, the face to its authored faceColour.
  if (marketSlotImage) marketSlotImage->SetColor(highlighted ? selectedBorderColour : borderColour);
}

// The price tag is the price label's parent: the coin and the figure breathe together.
void MarketPlace::PulsePrice(bool pulse) {
  // The parent is what gets scaled, so a label without one has no pulse.
  if (!priceText || !priceText->GetTransform().Parent()) return;
  Engine::Transform& tag = *priceText->GetTransform().Parent();
  if (!pulse) {
    pricePulsation.Kill();
    // Killing the tween can leave the tag part-way, say at 1.05, so its size is put back by hand.
    tag.SetLocalScale({1, 1, 1});
    return;
  }
  // Being set to the same state again must neither restart a running pulse nor lay a second one
  // over it.
  if (pricePulsation.IsActive()) return;
  const float scale = PricePulseScale;
  // From 1 the tag grows to 1.08 in 0.7 seconds and shrinks back in the next 0.7, a cycle of 1.4
  // seconds; depth stays at 1.
  pricePulsation = Engine::Tween::ScaleTo(tag, {scale, scale, 1}, PricePulseSeconds,
                                          {.ease = Engine::Ease::InOutSine, .loops = -1,
                                           .loopType = Engine::LoopType::Yoyo});
}
