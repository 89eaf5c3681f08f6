// The market in the real game: the places' states as a player sees and taps them, the balance
// while the market is open, and a purchase through the confirmation popup.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/event_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "scoring/character_manager.h"
#include "scoring/coins_manager.h"
#include "ui/character_icon_view.h"
#include "ui/market_content.h"
#include "ui/market_place.h"
#include "ui/purchase_confirmation_popup.h"
#include "ui/scenarios/screen_flow_fixture.h"

namespace {

using namespace Testing::Paths;
using State = CharacterAvailabilityState;

constexpr const char* Confirmation = "UIManager/PurchaseConfirmationPopup";
constexpr const char* Confirm = "UIManager/PurchaseConfirmationPopup/Panel/ConfirmButton";
constexpr const char* Cancel = "UIManager/PurchaseConfirmationPopup/Panel/CancelButton";
constexpr const char* ConfirmationPrice = "UIManager/PurchaseConfirmationPopup/Panel/PriceTag/Price";
constexpr const char* ConfirmationName = "UIManager/PurchaseConfirmationPopup/Panel/Name";
constexpr const char* StartMark = "UIManager/StartPopup/Controls/MarketButton/AttentionMark";

// The start screen of a player with the test's coins, the market opened from it.
class MarketTest : public Testing::ScreenFlowTest {
 protected:
  int placeClicks = 0;

  void OpenMarket(int coins) {
    StoreSetting(CoinsManager::TotalCoinsPref, coins);
    Launch();
    EventManager::Instance()->MarketPlaceClick.Subscribe(Engine::HandlerKey::Tagged(this, 100),
                                                          [this](MarketPlace&) { ++placeClicks; });
    Press(StartMarket);
    ASSERT_TRUE(Shown(Market));
  }
  MarketPlace& Place(int index) { return *MarketContent::Instance()->GetMarketPlace(index); }
  // A tap where the place is on the screen, whatever it lands on.
  void TapPlace(int index) {
    backend.TapAt(Place(index).Object().GetComponent<Engine::RectTransform>()->ScreenRect().Center());
    backend.Step();
  }
  static bool PartShown(const Engine::Ref<Engine::Image>& part) { return part && part->Object().ActiveInHierarchy(); }
  static bool Silhouette(const MarketPlace& place) {
    return place.charIcon->Object().GetComponent<CharacterIconView>()->IsSilhouette();
  }
};

struct StateCase {
  const char* name;
  State state;
  std::optional<bool> silhouette, checklistPlace, checklistMarker, coinIcon, clickable, blackout;
  bool priceRewritten;
};

class MarketPlaceStateTest : public MarketTest, public ::testing::WithParamInterface<StateCase> {};

// Each state sets its parts and no others; a tap reaches the place only where it is clickable.
// (Unset columns are what the state leaves as it was.)
TEST_P(MarketPlaceStateTest, SetsItsPartsAndTakesTapsOnlyWhenClickable) {
  const StateCase& c = GetParam();
  OpenMarket(0);
  MarketPlace& place = Place(1);
  place.priceText->SetText("stale");
  place.ChangeState(c.state);
  EXPECT_EQ(place.State(), c.state);
  // A part the state must set, as it is on screen.
  const auto expect = [](const char* part, std::optional<bool> wanted, bool actual) {
    if (wanted) {
      EXPECT_EQ(actual, *wanted) << part;
    }
  };
  expect("silhouette", c.silhouette, Silhouette(place));
  expect("checklistPlace", c.checklistPlace, PartShown(place.checklistPlace));
  expect("checklistMarker", c.checklistMarker, PartShown(place.checklistMarker));
  expect("coinIcon", c.coinIcon, PartShown(place.coinIcon));
  expect("blackout", c.blackout, PartShown(place.blackout));
  EXPECT_EQ(place.priceText->Text(), c.priceRewritten ? "250" : "stale");
  if (c.clickable) {
    EXPECT_EQ(place.IsClickable(), *c.clickable);
    TapPlace(1);
    EXPECT_EQ(placeClicks, *c.clickable ? 1 : 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    States, MarketPlaceStateTest,
    ::testing::Values(
        StateCase{"Selected", State::Selected, {}, true, true, false, {}, {}, false},
        StateCase{"Bought", State::Bought, false, true, false, false, {}, {}, false},
        StateCase{"AvailableForBuy", State::AvailableForBuy, false, false, {}, true, true, false, true},
        StateCase{"PotentiallyAvailableForBuy", State::PotentiallyAvailableForBuy, false, false, {}, true, false, true,
                  true},
        StateCase{"Locked", State::Locked, true, false, {}, false, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Coins that arrive while the market is open (a quest claimed) show at once, and the next
// character becomes affordable without reopening.
TEST_F(MarketTest, TheBalanceAndTheNextPlaceFollowCoinsWhileOpen) {
  OpenMarket(200);
  EXPECT_EQ(TextAt(MarketCoins), "200");
  EXPECT_EQ(Place(1).State(), State::PotentiallyAvailableForBuy);
  EXPECT_EQ(Place(2).State(), State::Locked);
  CoinsManager::AddCoins(50);
  EXPECT_EQ(TextAt(MarketCoins), "250");
  EXPECT_EQ(Place(1).State(), State::AvailableForBuy);
  EXPECT_TRUE(Place(1).IsClickable());
}

// The whole way of a purchase through the controls: the popup shows the character and its
// price and keeps the market behind from taps; a cancel changes nothing; a confirmation buys and
// wears it; the next purchase reuses the same popup with its own price.
TEST_F(MarketTest, APurchaseGoesThroughTheConfirmationPopup) {
  OpenMarket(800);
  TapPlace(1);
  ASSERT_TRUE(Shown(Confirmation));
  PurchaseConfirmationPopup* popup = PurchaseConfirmationPopup::Instance();
  EXPECT_EQ(TextAt(ConfirmationPrice), "250");
  EXPECT_EQ(TextAt(ConfirmationName), "Mint");
  TapPlace(1);
  EXPECT_EQ(placeClicks, 1) << "the dimming takes the taps meant for the market";

  backend.RunSeconds(0.4);  // the popup has popped in
  Press(Cancel);
  EXPECT_FALSE(Shown(Confirmation));
  EXPECT_EQ(CoinsManager::TotalCoins(), 800);
  EXPECT_EQ(Place(1).State(), State::AvailableForBuy);

  TapPlace(1);
  backend.RunSeconds(0.4);
  Press(Confirm);
  EXPECT_FALSE(Shown(Confirmation));
  EXPECT_EQ(CoinsManager::TotalCoins(), 550);
  EXPECT_EQ(TextAt(MarketCoins), "550");
  EXPECT_EQ(Place(0).State(), State::Bought);
  EXPECT_EQ(Place(1).State(), State::Selected);
  EXPECT_EQ(Place(2).State(), State::AvailableForBuy);
  EXPECT_EQ(CharacterManager::SelectedCharacterData()->Name, "Mint");

  backend.RunSeconds(0.2);  // the dimming has let go
  TapPlace(2);
  EXPECT_EQ(PurchaseConfirmationPopup::Instance(), popup) << "one popup, shown again";
  EXPECT_EQ(TextAt(ConfirmationPrice), "500");
  EXPECT_EQ(TextAt(ConfirmationName), "Brick");
}

// The mark on the market control calls only while the next character can be paid for: not once
// the balance falls short, and never again once everything is owned.
TEST_F(MarketTest, TheAttentionMarkCallsOnlyWhileTheNextCharacterIsAffordable) {
  StoreSetting(CharacterManager::NumberOfUnlockedCharactersPref, 7);
  StoreSetting(CoinsManager::TotalCoinsPref, 8000);
  Launch();
  EXPECT_TRUE(Shown(StartMark));
  Press(StartMarket);
  // The last place lies below the screen's edge: a finger drags the column up to its end.
  const Engine::Vec2 from{540, 1700};
  backend.PressAt(from);
  backend.Step();
  for (int i = 1; i <= 20; ++i) {
    backend.MoveTo({from.x, from.y - 70.0f * static_cast<float>(i)});
    backend.Step();
  }
  backend.ReleaseAt({from.x, from.y - 1400});
  backend.Step();
  backend.RunSeconds(2);
  TapPlace(7);
  backend.RunSeconds(0.4);
  Press(Confirm);
  EXPECT_EQ(CoinsManager::TotalCoins(), 0);
  Press(MarketClose);
  EXPECT_FALSE(Shown(StartMark));
  CoinsManager::AddCoins(100000);
  EXPECT_FALSE(Shown(StartMark)) << "nothing left to buy";
}

}  // namespace
