#pragma once

#include <string>
#include <vector>

#include "platform/math/vec3.h"
#include "scoring/character_data.h"

namespace Game {

// One box of a character's model, placed from the runner's feet in the runner's own frame: +x is
// ahead, +y up, +z to the runner's left.
struct CharacterPart {
  std::string name;
  Engine::Vec3 center;
  Engine::Vec3 size;
  Engine::Color color;
};

// A character's model, from which both its object template and its market icon are made.
struct CharacterLook {
  std::vector<CharacterPart> parts;
};

// The model seen from the front, fitted into the unit square with a margin: each part becomes the
// rectangle of its width and height, drawn from the back of the model to the front so nearer
// parts cover farther ones; the background is a pale tint of the largest part's colour, so
// icons of different characters differ even where their silhouettes match.
CharacterIcon MakeIcon(const CharacterLook& look);

}  // namespace Game
