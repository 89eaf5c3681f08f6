/*
 * Runs character selection, sale and market display from two numbers: how many characters are
 * owned and which one is worn. Because the sale follows list order, the owned count is also the
 * index of the next character for sale. A click leads either to a selection or to a purchase; the
 * purchase waits for the popup's event, then spends coins, raises the count, selects the character
 * and refreshes the next place. Place updates are skipped when no market is shown, while the state
 * and the store still change.
 */
#include "scoring/character_manager.h"

#include <cstddef>
#include <string>

#include "core/event_manager.h"
#include "core/game_assets.h"
#include "platform/log.h"
#include "platform/scene/world.h"
#include "core/app_settings.h"
#include "scoring/character_list.h"
#include "scoring/character_places.h"
#include "scoring/coins_manager.h"
#include "scoring/purchase_confirmation.h"

namespace {

using Availability = CharacterAvailabilityState;

}  // namespace

// Loaded on first use. Stored values a player may have edited are brought back into what the
// rules allow (character 0 always owned, the selection always owned), in memory only: the store
// keeps what it holds until the next real change.
CharacterOwnershipState* CharacterManager::State() {
  Engine::World* world = Engine::World::Current();
  if (!world) return nullptr;
  CharacterOwnershipState& state = world->AppState<CharacterOwnershipState>();
  if (!state.isInitialized) {
    // Set even when there is no settings store: the defaults, one owned character and character 0
    // worn, then stay for as long as this state lives.
    state.isInitialized = true;
    if (const Engine::SettingsStore* store = AppSettings::Store()) {
      state.numberOfUnlockedCharacters = store->GetInt(NumberOfUnlockedCharactersPref, 1);
      state.selectedCharacterId = store->GetInt(SelectedCharacterIdPref, 0);
    }
    // The count is repaired before the selection, which is checked against it: a stored count of 0
    // with selection 2 becomes count 1, and as 2 is not below 1, the selection becomes 0.
    if (state.numberOfUnlockedCharacters < 1) state.numberOfUnlockedCharacters = 1;
    if (state.selectedCharacterId < 0 || state.selectedCharacterId >= state.numberOfUnlockedCharacters)
      state.selectedCharacterId = 0;
  }
  return &state;
}

const ::CharacterList* CharacterManager::CharacterList() {
  const GameAssets* assets = GameAssets::I();
  return assets ? assets->CharacterList.get() : nullptr;
}

const CharacterData* CharacterManager::SelectedCharacterData() {
  const CharacterOwnershipState* state = State();
  const ::CharacterList* list = CharacterList();
  return state && list ? list->GetCharacter(state->selectedCharacterId) : nullptr;
}

CharacterPlace* CharacterManager::PlaceAt(int index) {
  const CharacterPlaces* content = CharacterPlaces::Instance();
  return content ? content->GetMarketPlace(index) : nullptr;
}

bool CharacterManager::IsCharacterUnlocked(const CharacterPlace& place) {
  const CharacterOwnershipState* state = State();
  // With three characters owned, Ids 0 to 2 pass and Id 3 does not. Without a state nothing counts
  // as unlocked.
  return state && place.Data().Id < state->numberOfUnlockedCharacters;
}

void CharacterManager::OnMarketPlaceClick(CharacterPlace& place) {
  const CharacterOwnershipState* state = State();
  if (!state) return;
  // Tested before ownership, because the worn character is owned too and would otherwise be
  // selected and stored again.
  if (place.Data().Id == state->selectedCharacterId) {
    Engine::Log::Info("Clicking on selected character!");
    return;
  }
  if (IsCharacterUnlocked(place))
    TrySelectCharacter(place);
  else
    TryBuyCharacter(place);
}

void CharacterManager::TrySelectCharacter(CharacterPlace& place) {
  if (IsCharacterUnlocked(place))
    SelectCharacter(place.Data().Id);
  else
    Engine::Log::Warning("Trying to select non-bought character");
}

void CharacterManager::SelectCharacter(int id) {
  CharacterOwnershipState* state = State();
  if (!state) return;
  // The old place is updated before the new one, so selecting the character already worn still
  // ends as Selected. Both come before the state changes, since the old index is read from it.
  if (CharacterPlace* previous = PlaceAt(state->selectedCharacterId)) previous->ChangeState(Availability::Bought);
  if (CharacterPlace* place = PlaceAt(id)) place->ChangeState(Availability::Selected);
  state->selectedCharacterId = id;
  if (Engine::SettingsStore* store = AppSettings::Store())
    store->SetInt(SelectedCharacterIdPref, state->selectedCharacterId);
}

void CharacterManager::TryBuyCharacter(CharacterPlace& place) {
  const CharacterOwnershipState* state = State();
  if (!state) return;
  const CharacterData& character = place.Data();
  if (!CoinsManager::CanSpendCoins(character.Price)) {
    Engine::Log::Warning("Not enough coins. Should not be able for purchase try.");
    return;
  }
  if (character.Id < state->numberOfUnlockedCharacters) {
    Engine::Log::Warning("Probably trying to buy an already purchased skin");
    return;
  }
  // Only the next character is for sale; a purchase always buys that one, so a click on a later
  // place would buy one character and then wear another that is not owned.
  if (character.Id > state->numberOfUnlockedCharacters) {
    Engine::Log::Warning("Trying to buy a character out of sale order");
    return;
  }
  // Past the checks above, the Id equals the owned count, so the character shown in the popup is
  // the one BuyNextCharacter will take.
  PurchaseConfirmation* confirmation = PurchaseConfirmation::Instance();
  Engine::Event<>* confirmed = confirmation ? confirmation->ConfirmPurchase(character) : nullptr;
  if (!confirmed) return;
  // The place is looked up again on confirmation: the popup outlives nothing, but a player may
  // take their time. One pending purchase at most, however often the popup was opened.
  const int id = character.Id;
  // The tag's address gives the same key on every call, so unsubscribing removes the steps left by
  // an earlier opening. Left in place, they could run again on one confirmation and buy a second
  // character.
  const Engine::HandlerKey purchase = Engine::HandlerKey::Tagged(&ConfirmationTag, 0);
  confirmed->Unsubscribe(purchase);
  confirmed->Subscribe(purchase, [id] {
    // The purchase comes first because it raises the count: the selection then falls on an owned
    // character, and the last step looks at the one after it.
    BuyNextCharacter();
    SelectCharacter(id);
    ChangeAvailabilityOfNextCharacter();
  });
}

void CharacterManager::BuyNextCharacter() {
  CharacterOwnershipState* state = State();
  const ::CharacterList* list = CharacterList();
  if (!state || !list) return;
  // With three owned, indices 0 to 2 are taken and index 3 is next. Past the end of the list there
  // is nothing to sell, and no coins are spent.
  const CharacterData* next = list->GetCharacter(state->numberOfUnlockedCharacters);
  if (!next) return;
  if (CharacterPlace* place = PlaceAt(state->numberOfUnlockedCharacters)) place->ChangeState(Availability::Bought);
  // Raised after the place lookup, which needs the old count, and before SpendCoins, which
  // announces the new balance: whoever reacts to that already sees the following character as
  // next.
  state->numberOfUnlockedCharacters += 1;
  CoinsManager::SpendCoins(next->Price);
  if (EventManager* hub = EventManager::Instance()) hub->OnSkinPurchase(next->Name, next->Price);
  if (Engine::SettingsStore* store = AppSettings::Store())
    store->SetInt(NumberOfUnlockedCharactersPref, state->numberOfUnlockedCharacters);
  Engine::Log::Info(next->Name + " is bought!");
}

// Without a shown market there is no place to update, which is not the same as every character
// being owned.
void CharacterManager::ChangeAvailabilityOfNextCharacter() {
  const CharacterOwnershipState* state = State();
  if (!state || !CharacterPlaces::Instance()) return;
  CharacterPlace* next = PlaceAt(state->numberOfUnlockedCharacters);
  if (!next) {
    Engine::Log::Info("All characters unlocked");
    return;
  }
  next->ChangeState(CoinsManager::CanSpendCoins(next->Data().Price) ? Availability::AvailableForBuy
                                                                     : Availability::PotentiallyAvailableForBuy);
}

bool CharacterManager::CheckForEnoughCoinsForNextCharacter() {
  const CharacterOwnershipState* state = State();
  const ::CharacterList* list = CharacterList();
  // Null once the whole list is owned, which makes the answer false however many coins there are.
  const CharacterData* next = state && list ? list->GetCharacter(state->numberOfUnlockedCharacters) : nullptr;
  return next && CoinsManager::CanSpendCoins(next->Price);
}

void CharacterManager::InitializeMarketPlaces(std::span<CharacterPlace* const> places) {
  const ::CharacterList* list = CharacterList();
  if (!list) return;
  // Position decides the pairing: place i gets character i. Places beyond the end of the list are
  // left uninitialized, and null places are skipped.
  for (std::size_t i = 0; i < places.size(); ++i)
    if (const CharacterData* character = list->GetCharacter(static_cast<int>(i)))
      if (places[i]) places[i]->Initialize(*character);
}

void CharacterManager::UpdatePlacesState(std::span<CharacterPlace* const> places) {
  const CharacterOwnershipState* state = State();
  if (!state) return;
  for (std::size_t i = 0; i < places.size(); ++i) {
    CharacterPlace* place = places[i];
    if (!place) continue;
    const int index = static_cast<int>(i);
    // The worn character is tested first because its index is also below the count. With three
    // owned and character 1 worn, places 0 and 2 show Bought, 1 shows Selected, 3 is offered
    // according to the balance, and 4 onwards are Locked.
    if (index == state->selectedCharacterId)
      place->ChangeState(Availability::Selected);
    else if (index < state->numberOfUnlockedCharacters)
      place->ChangeState(Availability::Bought);
    else if (index == state->numberOfUnlockedCharacters)
      place->ChangeState(CoinsManager::CanSpendCoins(place->Data().Price) ? Availability::AvailableForBuy
                                                                          : Availability::PotentiallyAvailableForBuy);
    else
      place->ChangeState(Availability::Locked);
  }
}

void CharacterManager::ResetCheat() {
  if (Engine::SettingsStore* store = AppSettings::Store()) {
    store->SetInt(NumberOfUnlockedCharactersPref, 1);
    store->SetInt(SelectedCharacterIdPref, 0);
  }
}
