#pragma once

#include <span>

#include "scoring/character_data.h"

class CharacterList;
class CharacterPlace;

// Ownership as the app keeps it between scene loads.
struct CharacterOwnershipState {
  bool isInitialized = false;
  int selectedCharacterId = 0;
  int numberOfUnlockedCharacters = 1;
};

// Which characters are owned and which one the runner wears, and the market places' states.
// Characters are sold strictly in list order. Class-level, with no scene object; the state is read
// from the settings store on first use and written back at every change.
class CharacterManager {
 public:
  static constexpr const char* SelectedCharacterIdPref = "selectedCharacter";
  static constexpr const char* NumberOfUnlockedCharactersPref = "numberOfUnlockedCharacters";

  // None when the stored choice lies outside the list, or there is no list.
  static const CharacterData* SelectedCharacterData();
  // The list held by the scene's asset registry; none without one.
  static const ::CharacterList* CharacterList();

  static void OnMarketPlaceClick(CharacterPlace& place);
  static bool IsCharacterUnlocked(const CharacterPlace& place);
  static void TrySelectCharacter(CharacterPlace& place);
  static void TryBuyCharacter(CharacterPlace& place);

  static void InitializeMarketPlaces(std::span<CharacterPlace* const> places);
  static void UpdatePlacesState(std::span<CharacterPlace* const> places);
  static void ChangeAvailabilityOfNextCharacter();
  static bool CheckForEnoughCoinsForNextCharacter();

  // A debug control; nothing in the game calls it. Only the store changes: the game sees the
  // reset when the app starts again.
  static void ResetCheat();

 private:
  static CharacterOwnershipState* State();
  // The character of that Id, owned, becomes the one worn; its place and the one before show it.
  static void SelectCharacter(int id);
  static void BuyNextCharacter();
  static CharacterPlace* PlaceAt(int index);
  // Whose purchase steps wait in the confirmation popup.
  static inline const char ConfirmationTag = 0;
};
