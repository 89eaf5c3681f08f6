// The market's column: where its places go, how tall it is, and what it refuses.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/game_assets.h"
#include "platform/log.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "scoring/character_list.h"
#include "support/world_fixture.h"
#include "ui/market_content.h"
#include "ui/market_place.h"

namespace {

using Engine::LogLevel;

// One column and the layout expected of it. The sign of placeHeight gives the direction of the
// step: with yOffset -100 and placeHeight -200 the places go down, with 50 and 120 they go up.
// placesY holds one y for each character, so it has to be as long as characters says.
struct ColumnCase {
  const char* name;
  int characters;
  int yOffset;
  int placeHeight;
  std::vector<float> placesY;
  float comingSoonY;
  float height;
};

// A character list of the case's length and two bare templates: a place, and the closing place.
class MarketContentTest : public Testing::WorldTest {
 protected:
  // Null until Prepare has built the world; MakeColumn dereferences it, so Prepare has to come
  // first.
  Engine::SceneObject* canvas = nullptr;

  void Prepare(int characters) {
    std::vector<CharacterData> list;
    for (int i = 0; i < characters; ++i) {
      CharacterData character;
      // The id equals the list index, which lets the layout test tell which character a place was
      // given. The cast would wrap past 255 characters.
      character.Id = static_cast<std::uint8_t>(i);
      character.Name = "C" + std::to_string(i);
      character.Price = 100 * i;
      list.push_back(character);
    }
    world.Templates().Register("Place", [](Engine::SceneObject& root) {
      root.AddComponent<Engine::RectTransform>();
      root.AddComponent<Engine::Image>();
      root.AddComponent<MarketPlace>();
    });
    world.Templates().Register("Soon", [](Engine::SceneObject& root) { root.AddComponent<Engine::RectTransform>(); });
    world.Build([&] {
      // The character list and both templates are in place before any column is made, since the
      // column builds its places from them.
      world.CreateObject("GameAssets").AddComponent<GameAssets>().CharacterList =
          std::make_shared<const CharacterList>(list);
      canvas = &world.CreateObject("Canvas");
      canvas->AddComponent<Engine::Canvas>();
    });
  }

  MarketContent& MakeColumn(int yOffset, int placeHeight) {
    // Made hidden and shown once authored, as the market screen's column is.
    Engine::SceneObject& object = world.CreateObject("MarketContent", &canvas->GetTransform());
    object.SetActive(false);
    auto& rect = object.AddComponent<Engine::RectTransform>();
    // An x other than zero, so that the layout test can tell places that take the column's x from
    // places left at 0.
    rect.SetAnchoredPosition({30, 0});
    auto& column = object.AddComponent<MarketContent>();
    column.marketPlaceTemplate = "Place";
    column.comingSoonTemplate = "Soon";
    // The column resizes its own rect here, which is the size the layout test reads back.
    column.contentRect = &rect;
    column.YOffset = yOffset;
    column.PlaceHeight = placeHeight;
    // The fields above have to be set by now. No frame is run before the tests look at the
    // children, so the places must exist once this call returns.
    object.SetActive(true);
    return column;
  }
};

class ColumnLayoutTest : public MarketContentTest, public ::testing::WithParamInterface<ColumnCase> {};

// Every place at the column's x, one step apart from the first; the closing place one step after
// the last; the column as tall as all of them.
TEST_P(ColumnLayoutTest, PlacesStepDownFromTheFirst) {
  const ColumnCase& c = GetParam();
  Prepare(c.characters);
  MarketContent& column = MakeColumn(c.yOffset, c.placeHeight);
  const std::vector<Engine::Transform*>& children = column.GetTransform().Children();
  // One child more than the places, for the closing place. The assertion also guarantees that
  // children.back() below has something to return, even with no characters.
  ASSERT_EQ(children.size(), c.placesY.size() + 1);
  for (std::size_t i = 0; i < c.placesY.size(); ++i) {
    MarketPlace* place = column.GetMarketPlace(static_cast<int>(i));
    ASSERT_NE(place, nullptr) << i;
    EXPECT_EQ(place->Data().Id, i) << "place i offers character i";
    const Engine::Vec2 at = place->Object().GetComponent<Engine::RectTransform>()->AnchoredPosition();
    EXPECT_EQ(at.x, 30) << i;
    EXPECT_EQ(at.y, c.placesY[i]) << i;
  }
  // The index one past the last place gives null rather than the closing place; with no characters
  // that is index 0.
  EXPECT_EQ(column.GetMarketPlace(c.characters), nullptr) << "none at the end";
  const Engine::Transform* soon = children.back();
  EXPECT_EQ(soon->Object().GetComponent<Engine::RectTransform>()->AnchoredPosition().y, c.comingSoonY);
  EXPECT_EQ(column.contentRect->SizeDelta(), (Engine::Vec2{0, c.height}));
}

// The closing place is at yOffset + characters * placeHeight, and the height is the distance from
// zero to one step beyond it. For four places down, -100 + 4 * -200 = -900, and one more step
// gives a height of 1100. For two up, 50 + 2 * 120 = 290, and the height is 410. With no
// characters the closing place takes the first position, -100, and the height is 300.
INSTANTIATE_TEST_SUITE_P(
    Columns, ColumnLayoutTest,
    ::testing::Values(ColumnCase{"FourDownwards", 4, -100, -200, {-100, -300, -500, -700}, -900, 1100},
                      ColumnCase{"TwoUpwards", 2, 50, 120, {50, 170}, 290, 410},
                      ColumnCase{"NoCharacters", 0, -100, -200, {}, -100, 300}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MarketContentTest, ASecondColumnBuildsNothing) {
  Prepare(3);
  MarketContent& first = MakeColumn(-100, -200);
  // The same settings as the first column, so being second is the only reason for it to stay
  // empty.
  MarketContent& second = MakeColumn(-100, -200);
  EXPECT_EQ(log.Count(LogLevel::Error, "Second instance of market content is not supported"), 1);
  EXPECT_TRUE(second.GetTransform().Children().empty());
  EXPECT_EQ(second.GetMarketPlace(0), nullptr);
  EXPECT_EQ(MarketContent::Instance(), &first);
  EXPECT_NE(CharacterPlaces::Instance()->GetMarketPlace(0), nullptr) << "the first keeps the market";
}

TEST_F(MarketContentTest, APlaceWithoutACharacterStaysEmpty) {
  Prepare(1);
  MarketPlace& place = *MakeColumn(0, -100).GetMarketPlace(0);
  // The place already shows character 0 from the column's own build; a null is logged and leaves
  // that data as it was.
  place.Initialize(nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error, "No character data to initialize"), 1);
  EXPECT_EQ(place.Data().Name, "C0") << "what it showed before stays";
}

}  // namespace
