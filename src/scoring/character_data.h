#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/vec2.h"
#include "platform/math/vec3.h"

// The state one market place shows for its character.
enum class CharacterAvailabilityState {
  Selected = 0,                   // owned and selected
  Bought = 1,                     // owned, not selected
  AvailableForBuy = 2,            // next in sale order, and the balance covers its price
  PotentiallyAvailableForBuy = 3, // next in sale order, but the balance is too small
  Locked = 4,                     // after the next in sale order
};

// One rectangle of a character's icon, in a unit square with y up; later shapes cover earlier ones.
struct CharacterIconShape {
  Engine::Vec2 min;
  Engine::Vec2 max;
  Engine::Color color;
  bool operator==(const CharacterIconShape&) const = default;
};

// What a market place draws for a character: the model seen from the front, flattened into
// coloured rectangles on a background. Kept as shapes rather than pixels so the icon stays sharp
// at any screen size and needs no image file.
struct CharacterIcon {
  Engine::Color background;
  std::vector<CharacterIconShape> shapes;
};

// One playable character, in the order of sale.
struct CharacterData {
  // Equal to the character's index in the list: ownership is "every Id below the count".
  std::uint8_t Id = 0;
  std::string Name;
  // The object template of the model the runner shows.
  std::string Model;
  int Price = 0;
  CharacterIcon Icon;
};
