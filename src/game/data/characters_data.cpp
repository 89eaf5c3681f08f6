#include <cstddef>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/data/character_look.h"
#include "game/data/data_reader.h"
#include "game/data/designer_data.h"
#include "platform/storage/json.h"

namespace Game {

namespace {

// Where the model templates are registered: each character's template is this folder and its name.
constexpr const char* ModelsFolder = "Characters/";
// Ids are 8-bit.
constexpr std::size_t MostCharacters = std::numeric_limits<std::uint8_t>::max() + 1;
constexpr int HighestPrice = 1'000'000;
// Far beyond any figure standing on a road 5 wide; a bigger one is a typing mistake.
constexpr double LargestPart = 3;
constexpr double FarthestPart = 3;

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Written as designers pick colours in any paint program: "#rrggbb".
Engine::Color ReadColor(const DataReader& reader) {
  const std::string& text = reader.String();
  float channels[3] = {};
  bool ok = text.size() == 7 && text[0] == '#';
  for (std::size_t i = 0; ok && i < 3; ++i) {
    const int high = HexDigit(text[1 + 2 * i]), low = HexDigit(text[2 + 2 * i]);
    ok = high >= 0 && low >= 0;
    channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  if (!ok) reader.Fail("expected a colour written as #rrggbb");
  return {channels[0], channels[1], channels[2]};
}

Engine::Vec3 ReadVec3(const DataReader& reader, NumberRange range) {
  const std::vector<DataReader> items = reader.Items();
  if (items.size() != 3) reader.Fail("expected three numbers [x, y, z]");
  return {items[0].Float(range), items[1].Float(range), items[2].Float(range)};
}

CharacterPart ReadPart(const DataReader& reader) {
  reader.ExpectOnlyFields({"name", "center", "size", "color"});
  CharacterPart part;
  part.name = reader.String("name");
  part.center = ReadVec3(reader.Field("center"), NumberRange::Between(-FarthestPart, FarthestPart));
  part.size = ReadVec3(reader.Field("size"), NumberRange::Above(0, LargestPart));
  // The model stands on the road's top face; a part below it would show through the road.
  if (part.center.y - part.size.y * 0.5f < -1e-4f) reader.Field("center").Fail("the part reaches below the feet");
  part.color = ReadColor(reader.Field("color"));
  return part;
}

}  // namespace

CharactersData ReadCharacters(std::string_view text, std::string_view file) {
  const Engine::Json::Value document = ParseDocument(text, file);
  const DataReader root(document, file);
  root.ExpectOnlyFields({"characters"});
  const DataReader list = root.Field("characters");
  const std::vector<DataReader> items = list.NonEmptyItems("character");
  if (items.size() > MostCharacters)
    list.Fail("expected at most " + std::to_string(MostCharacters) + " characters");

  CharactersData result;
  std::vector<CharacterData> characters;
  std::set<std::string> names;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const DataReader& item = items[i];
    item.ExpectOnlyFields({"name", "price", "parts"});
    CharacterData character;
    // The position is the Id, so the two can never disagree.
    character.Id = static_cast<std::uint8_t>(i);
    character.Name = item.String("name");
    // Names make the template names.
    if (!names.insert(character.Name).second) item.Field("name").Fail("another character has this name");
    character.Model = ModelsFolder + character.Name;
    const DataReader price = item.Field("price");
    character.Price = price.Int(0, HighestPrice);
    if (i == 0 && character.Price != 0) price.Fail("the first character is owned from the start: expected 0");
    // Sold in list order: a later character cheaper than an earlier one could never be bought
    // for its price alone.
    if (i > 0 && character.Price < characters.back().Price)
      price.Fail("expected at least the previous character's price");

    CharacterLook look;
    for (const DataReader& part : item.Field("parts").NonEmptyItems("part")) look.parts.push_back(ReadPart(part));
    character.Icon = MakeIcon(look);
    characters.push_back(std::move(character));
    result.looks.push_back(std::move(look));
  }
  result.list = CharacterList(std::move(characters));
  return result;
}

}  // namespace Game
