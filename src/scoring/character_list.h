#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "scoring/character_data.h"

// The playable characters in sale order; character 0 is owned from the start.
class CharacterList {
 public:
  CharacterList() = default;
  explicit CharacterList(std::vector<CharacterData> characters_) : characters(std::move(characters_)) {}

  // None for an index outside the list, negative ones included: indices come from the settings
  // store, which a player can edit.
  const CharacterData* GetCharacter(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= characters.size()) return nullptr;
    return &characters[static_cast<std::size_t>(index)];
  }
  const std::vector<CharacterData>& GetCharacters() const { return characters; }
  int NumberOfCharacters() const { return static_cast<int>(characters.size()); }

 private:
  std::vector<CharacterData> characters;
};
