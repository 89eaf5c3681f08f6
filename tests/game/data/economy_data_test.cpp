/*
 * Tests the character and leaderboard files, and the market icon computed from a character's
 * parts. The base documents are kept as text, and broken versions are made by replacing a piece of
 * that text, which also allows input that is not JSON at all. The icon test works out the expected
 * rectangles by hand from a two-part model. The last test holds the shipped characters to rules
 * that the reader's messages do not mention, such as rising prices and distinct icons.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "game/data/character_look.h"
#include "game/data/data_folder.h"
#include "game/data/designer_data.h"
#include "game/data/designer_data_error.h"
#include "platform/storage/json.h"

namespace {

using Engine::Json::Value;

// Only the designer-data error becomes text; an exception of another type passes through and fails
// the test that called this.
std::string Complaint(const std::function<void()>& read) {
  try {
    read();
  } catch (const Game::DesignerDataError& error) {
    return error.what();
  }
  return "(no complaint)";
}

// The broken cases search this text literally, so its spacing and field order matter. The two
// characters differ in name, price and colour, which lets a replacement aim at one of them. Each
// body is 1 high with its centre at 0.5, so it stands exactly at height 0, the lowest position
// allowed.
const std::string ValidCharacters = R"({"characters": [
  {"name": "A", "price": 0, "parts": [{"name": "Body", "center": [0, 0.5, 0], "size": [0.5, 1, 0.5], "color": "#ff8000"}]},
  {"name": "B", "price": 100, "parts": [{"name": "Body", "center": [0, 0.5, 0], "size": [0.5, 1, 0.5], "color": "#0080ff"}]}
]})";

const std::string ValidLeaderBoard =
    R"({"scoreThresholds": [10, 50], "percents": [20, 60], "encouragingPhrases": ["keep going!"]})";

// Replaces the first match only, so the searched piece must be specific enough to hit the intended
// place. Searching for "B" with its closing quote, for instance, does not stop at "Body".
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  // ASSERT cannot be used in a function that returns a value, so a piece that is not found is
  // recorded as a failure and the text goes back unchanged.
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(EconomyDataTest, ValidFilesRead) {
  const Game::CharactersData characters = Game::ReadCharacters(ValidCharacters, "data/characters.json");
  ASSERT_EQ(characters.list.NumberOfCharacters(), 2);
  const CharacterData& b = *characters.list.GetCharacter(1);
  // Id and Model are not fields of the file: the id equals the position in the list, and the model
  // path is "Characters/" followed by the name.
  EXPECT_EQ(std::tie(b.Id, b.Name, b.Model, b.Price), std::make_tuple(std::uint8_t{1}, std::string("B"),
                                                                       std::string("Characters/B"), 100));
  // The pairs of digits in #0080ff are 0, 128 and 255; divided by 255 they give 0, about 0.502 and
  // 1.
  EXPECT_EQ(characters.looks[1].parts[0].color, (Engine::Color{0, 128 / 255.0f, 1}));
  // A score equal to a threshold already counts as reaching it: 50 meets the second threshold, so
  // the second percentage, 60, is used.
  EXPECT_EQ(Game::ReadLeaderBoardSettings(ValidLeaderBoard, "data/leaderboard.json").GetPercentOfTop(50),
            "you beat 60% of players");
}

TEST(EconomyDataTest, BrokenFilesNameTheFileAndTheField) {
  struct Case {
    bool characters;  // else the leaderboard file
    std::string from, to;
    std::string complaint;
  };
  // A few rows rest on arithmetic or order. A centre at 0.2 with a height of 1 puts the bottom at
  // 0.2 - 0.5 = -0.3, below the feet. Equal thresholds such as [10, 10] are refused because they
  // must rise, while a percentage need only be at least the one before. Renaming percents leaves
  // one field unknown and another missing, and the unknown one must be reported. Removing the
  // first "]" that precedes a "}" leaves the first parts list unclosed, which breaks the JSON
  // itself.
  const Case cases[] = {
      {true, R"("price": 100)", R"("price": -1)",
       "data/characters.json: characters[1].price: expected a whole number of at least 0"},
      {true, R"("price": 100)", R"("price": 12.5)", "data/characters.json: characters[1].price: expected a whole number"},
      {true, R"("price": 0)", R"("price": 5)",
       "data/characters.json: characters[0].price: the first character is owned from the start: expected 0"},
      {true, R"("name": "B")", R"("name": "A")", "data/characters.json: characters[1].name: another character has this name"},
      {true, R"("name": "B")", R"("name": "")", "data/characters.json: characters[1].name: expected text that is not empty"},
      {true, "#0080ff", "blue", "data/characters.json: characters[1].parts[0].color: expected a colour written as #rrggbb"},
      {true, "#0080ff", "#0080fg", "data/characters.json: characters[1].parts[0].color: expected a colour written as #rrggbb"},
      {true, R"("center": [0, 0.5, 0], "size": [0.5, 1, 0.5], "color": "#0080ff")",
       R"("center": [0, 0.2, 0], "size": [0.5, 1, 0.5], "color": "#0080ff")",
       "data/characters.json: characters[1].parts[0].center: the part reaches below the feet"},
      {true, R"("size": [0.5, 1, 0.5], "color": "#0080ff")", R"("size": [0.5, 1], "color": "#0080ff")",
       "data/characters.json: characters[1].parts[0].size: expected three numbers [x, y, z]"},
      {true, R"("size": [0.5, 1, 0.5], "color": "#0080ff")", R"("size": [0.5, 0, 0.5], "color": "#0080ff")",
       "data/characters.json: characters[1].parts[0].size[1]: expected a number above 0"},
      {true, R"("price": 100, "parts")", R"("price": 100, "prise": 1, "parts")",
       "data/characters.json: characters[1].prise: unknown field"},
      {true, R"("price": 100, "parts": [{"name": "Body", "center": [0, 0.5, 0], "size": [0.5, 1, 0.5], "color": "#0080ff"}])",
       R"("price": 100, "parts": [])", "data/characters.json: characters[1].parts: expected at least one part"},
      {true, R"("price": 0, )", "", "data/characters.json: characters[0].price: missing"},
      {true, "]}", "}", "data/characters.json: not valid JSON"},
      {false, "[20, 60]", "[20]",
       "data/leaderboard.json: percents: expected one percentage per threshold (2), found 1"},
      {false, "[20, 60]", "[20, 101]", "data/leaderboard.json: percents[1]: expected a whole number of at most 100"},
      {false, "[20, 60]", "[60, 20]", "data/leaderboard.json: percents[1]: expected at least the previous percentage"},
      {false, "[10, 50]", "[50, 10]",
       "data/leaderboard.json: scoreThresholds[1]: expected a threshold above the previous one"},
      {false, "[10, 50]", "[10, 10]",
       "data/leaderboard.json: scoreThresholds[1]: expected a threshold above the previous one"},
      {false, R"(["keep going!"])", "[]",
       "data/leaderboard.json: encouragingPhrases: expected at least one phrase"},
      {false, R"(["keep going!"])", "[3]", "data/leaderboard.json: encouragingPhrases[0]: expected text"},
      {false, R"("percents")", R"("percent")", "data/leaderboard.json: percent: unknown field"},
  };
  for (const Case& c : cases) {
    const std::string complaint = Complaint([&] {
      if (c.characters)
        Game::ReadCharacters(Replace(ValidCharacters, c.from, c.to), "data/characters.json");
      else
        Game::ReadLeaderBoardSettings(Replace(ValidLeaderBoard, c.from, c.to), "data/leaderboard.json");
    });
    // A JSON complaint goes on with the line and column.
    EXPECT_EQ(complaint.substr(0, c.complaint.size()), c.complaint) << c.to;
  }
}

// The icon is the model seen from the front: the runner's left (+z) on the viewer's right, fitted
// into the unit square with a margin, nearer parts drawn last.
TEST(EconomyDataTest, TheIconIsTheModelSeenFromTheFront) {
  const Engine::Color dark{0.2f, 0.2f, 0.2f}, light{1, 0.6f, 0};
  Game::CharacterLook look;
  // The nose is listed first on purpose: it lies further forward (x 0.3 against 0), so it must
  // come out as the second shape, which proves the parts are sorted by depth and not kept in file
  // order.
  look.parts = {
      {"Nose", {0.3f, 1.0f, 0.1f}, {0.1f, 0.2f, 0.2f}, light},  // ahead of the body
      {"Body", {0, 0.5f, 0}, {0.5f, 1, 0.5f}, dark},
  };
  const CharacterIcon icon = Game::MakeIcon(look);

  ASSERT_EQ(icon.shapes.size(), 2u);
  // Height 1.1 fills 0.8 of the square; the body is 0.5 of it wide, centred.
  const float scale = 0.8f / 1.1f;
  // The model reaches from 0 at the feet to 1.1 at the top of the nose (1.0 plus half of 0.2).
  // Scaled to 0.8 it leaves a margin of 0.1 above and below. The body is 0.5 wide around the
  // middle, so it extends 0.25 times the scale to either side, from about 0.318 to 0.682.
  const float left = 0.5f - 0.25f * scale, bottom = 0.1f;
  EXPECT_EQ(icon.shapes[0].color, dark);
  EXPECT_NEAR(icon.shapes[0].min.x, left, 1e-5f);
  EXPECT_NEAR(icon.shapes[0].min.y, bottom, 1e-5f);
  EXPECT_NEAR(icon.shapes[0].max.x, 0.5f + 0.25f * scale, 1e-5f);
  EXPECT_NEAR(icon.shapes[0].max.y, bottom + scale, 1e-5f);
  EXPECT_EQ(icon.shapes[1].color, light);
  // The nose covers z from 0 to 0.2, so its left edge falls on the middle of the icon and the rest
  // lies to the right. A mirrored view would put it on the left and fail here.
  EXPECT_NEAR(icon.shapes[1].min.x, 0.5f + 0.0f * scale, 1e-5f);
  // The top of the nose is the top of the model: 0.1 + 1.1 * scale = 0.9.
  EXPECT_NEAR(icon.shapes[1].max.y, 0.9f, 1e-5f);
  // The background is the body's colour moved three quarters of the way to white: 0.2 + 0.6 = 0.8.
  EXPECT_NEAR(icon.background.r, 0.2f + 0.8f * 0.75f, 1e-5f);

  // A white body would vanish on a pale square: it stands on a shade of itself instead.
  look.parts = {{"Body", {0, 0.5f, 0}, {0.5f, 1, 0.5f}, Engine::Color{1, 1, 1}}};
  // The same mix would leave white as pure white, so the result must be clearly darker than the
  // body.
  EXPECT_LT(Game::MakeIcon(look).background.g, 0.7f);
}

// The brief of the shipped file: enough characters, the first free, each dearer than the one
// before, and no two that look alike in the market.
TEST(EconomyDataTest, ShippedCharactersRiseInPriceAndLookDistinct) {
  const Game::DesignerData data = Game::LoadDesignerData(Game::LocateDataFolder());
  const auto& characters = data.characters.list.GetCharacters();
  ASSERT_GE(characters.size(), 6u);
  EXPECT_EQ(characters[0].Price, 0);
  // Holds one entry per character: the list of its shapes, each as four box edges and three colour
  // parts.
  std::set<std::vector<std::tuple<float, float, float, float, float, float, float>>> icons;
  for (std::size_t i = 0; i < characters.size(); ++i) {
    // The first character has no predecessor, and i - 1 would wrap around for an unsigned 0.
    if (i > 0) {
      EXPECT_GT(characters[i].Price, characters[i - 1].Price) << characters[i].Name;
    }
    std::vector<std::tuple<float, float, float, float, float, float, float>> icon;
    for (const CharacterIconShape& s : characters[i].Icon.shapes) {
      EXPECT_GE(s.min.x, 0.0f);
      EXPECT_GE(s.min.y, 0.0f);
      EXPECT_LE(s.max.x, 1.0f);
      EXPECT_LE(s.max.y, 1.0f);
      icon.emplace_back(s.min.x, s.min.y, s.max.x, s.max.y, s.color.r, s.color.g, s.color.b);
    }
    // insert reports false when an equal list is already present. Two icons count as alike only if
    // their shapes match exactly in order, edges and colours; the background is not compared.
    EXPECT_TRUE(icons.insert(icon).second) << characters[i].Name << " looks like another character";
  }
}

}  // namespace
