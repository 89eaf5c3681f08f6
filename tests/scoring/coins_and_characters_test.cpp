/*
 * Drives CharacterManager and CoinsManager through a small market and checks what they leave in
 * the settings store, the place states, the hub's events and the log. A saved game is seeded into
 * the store first; OpenMarket then builds the hub, the character list and the places the managers
 * work on. Clicking a character that is for sale makes the manager ask the column for a
 * confirmation, and Close either raises the event that carries the purchase out or drops it. The
 * settings file lives in the fixture's own temporary folder, so one test's coins and characters do
 * not reach the next.
 */
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "core/event_manager.h"
#include "core/game_assets.h"
#include "platform/events/event.h"
#include "platform/log.h"
#include "platform/storage/settings_store.h"
#include "scoring/character_list.h"
#include "scoring/character_manager.h"
#include "scoring/coins_manager.h"
#include "support/temp_dir.h"
#include "scoring/character_places.h"
#include "scoring/purchase_confirmation.h"
#include "support/world_fixture.h"

namespace {

using Engine::HandlerKey;
using Engine::LogLevel;
using State = CharacterAvailabilityState;

// A market place and the market's column, as the market's screens hold them.
class Place : public Engine::Component, public CharacterPlace {
 public:
  const CharacterData& Data() const override { return data; }
  CharacterAvailabilityState State() const override { return state; }
  void Initialize(const CharacterData& character) override { data = character; }
  // Takes the new state without checking the step from the old one, so State() shows exactly what
  // the manager set last.
  void ChangeState(CharacterAvailabilityState newState) override { state = newState; }

 private:
  CharacterData data;
  CharacterAvailabilityState state = CharacterAvailabilityState::Locked;
};

// The column, which also stands for the confirmation popup: it notes the prices it was asked
// to confirm and keeps the steps a confirmation runs.
class Column : public Engine::Component, public CharacterPlaces, public PurchaseConfirmation {
 public:
  std::vector<Place*> places;
  // Grows with each request, including those cancelled later, so an empty list proves that no
  // confirmation was asked for.
  std::vector<int> askedPrices;
  // Shared by all confirmations and cleared only in Close, so a second opening before an answer
  // meets whatever the first one left subscribed.
  Engine::Event<> result;

  // Both interfaces are provided by this one component, so the places and the popup are the same
  // object to the code that looks them up.
  void Awake() override {
    Engine::Provided<CharacterPlaces>::Provide(*this, *this);
    Engine::Provided<PurchaseConfirmation>::Provide(*this, *this);
  }
  // The sign is tested before the cast, which would turn -1 into a huge index. With four places, 3
  // gives the last one and 4 gives nullptr.
  CharacterPlace* GetMarketPlace(int index) const override {
    return index >= 0 && static_cast<std::size_t>(index) < places.size() ? places[static_cast<std::size_t>(index)]
                                                                          : nullptr;
  }
  // The returned event is a member of the column: the caller subscribes to it but does not own it,
  // and it lasts only as long as the column.
  Engine::Event<>* ConfirmPurchase(const CharacterData& character) override {
    askedPrices.push_back(character.Price);
    return &result;
  }
  // What the popup's close controls do.
  void Close(bool confirmed) {
    // Raised before it is cleared, or the waiting steps would be lost. The clearing happens on a
    // cancel too, so that a cancelled purchase cannot run along with a later confirmation.
    if (confirmed) result.Raise();
    result.Clear();
  }
};

// The hub, the asset registry with a character list of the test's prices, and a market column with
// one place per character, on a settings file of the test's own.
class CoinsAndCharactersTest : public Testing::WorldTest {
 protected:
  Testing::TempDir folder;
  // The same components as in the column's own list, held here through the interface that
  // CharacterManager takes.
  std::vector<CharacterPlace*> places;
  Column* column = nullptr;
  int coinsChanged = 0;
  std::vector<std::tuple<std::string, std::string, int>> purchases;  // event, name, price

  // GoogleTest runs this before the test body, so a test can put a saved game into Store() before
  // it opens the market.
  void SetUp() override {
    world.EmplaceAppState<Engine::SettingsStore>(Engine::SettingsStore::PathIn(folder.Path()));
  }

  Engine::SettingsStore& Store() { return *world.FindAppState<Engine::SettingsStore>(); }

  // Names are A, B, C, ... in sale order.
  void OpenMarket(const std::vector<int>& prices) {
    std::vector<CharacterData> characters;
    for (std::size_t i = 0; i < prices.size(); ++i) {
      CharacterData character;
      // The index serves as Id and picks the letter: index 2 becomes Id 2, named "C". The letters
      // hold for up to 26 prices.
      character.Id = static_cast<std::uint8_t>(i);
      character.Name = std::string(1, static_cast<char>('A' + i));
      character.Price = prices[i];
      characters.push_back(character);
    }
    world.Build([&] {
      auto& hub = world.CreateObject("EventManager").AddComponent<EventManager>();
      // Subscribed before the place states are worked out below, since that reads the balance for
      // the first time and its announcement has to be counted.
      hub.CoinsChanged.Subscribe(HandlerKey::Tagged(this, 0), [this] { ++coinsChanged; });
      hub.SkinPurchase.Subscribe(HandlerKey::Tagged(this, 1), [this](const std::string& name, int price) {
        purchases.emplace_back("SkinPurchase", name, price);
      });
      hub.SkinPurchased.Subscribe(HandlerKey::Tagged(this, 2), [this](const std::string& name, int price) {
        purchases.emplace_back("SkinPurchased", name, price);
      });
      world.CreateObject("GameAssets").AddComponent<GameAssets>().CharacterList =
          std::make_shared<const CharacterList>(characters);
      auto& content = world.CreateObject("MarketContent").AddComponent<Column>();
      column = &content;
      for (std::size_t i = 0; i < prices.size(); ++i) {
        auto& place = world.CreateObject("MarketPlace", &content.GetTransform()).AddComponent<Place>();
        content.places.push_back(&place);
        places.push_back(&place);
      }
    });
    // A Place starts with default character data, so the characters are handed out before the
    // states are worked out.
    CharacterManager::InitializeMarketPlaces(places);
    CharacterManager::UpdatePlacesState(places);
  }

  std::vector<State> States() const {
    std::vector<State> states;
    for (const CharacterPlace* place : places) states.push_back(place->State());
    return states;
  }
  // A click on a place, confirmed in the popup when it asks.
  void Click(int index) {
    // The click alone only asks or selects; Close(true) then gives the answer. When nothing was
    // asked, the event has no steps to run and closing changes nothing.
    CharacterManager::OnMarketPlaceClick(*places[static_cast<std::size_t>(index)]);
    column->Close(true);
  }
  // -1 stands for a key that was never written, which keeps "not stored" apart from a stored 0.
  int Stored(const char* key) const { return world.FindAppState<Engine::SettingsStore>()->GetInt(key, -1); }
};

// second is the state expected of the second character while the player has 0 coins.
struct FreshInstallCase {
  int secondPrice;
  State second;
};
// GoogleTest prints the parameter through this operator; without it a failure would show the
// struct as raw bytes.
std::ostream& operator<<(std::ostream& out, const FreshInstallCase& c) {
  return out << "second character at " << c.secondPrice << " coins";
}
class FreshInstallTest : public CoinsAndCharactersTest, public ::testing::WithParamInterface<FreshInstallCase> {};

TEST_P(FreshInstallTest, OwnsAndWearsTheFirstCharacterOnly) {
  // The third and fourth characters cost 0, so even an empty purse could pay for them. They must
  // still be Locked, which shows that the place in line counts before the price.
  OpenMarket({0, GetParam().secondPrice, 0, 0});
  EXPECT_EQ(CoinsManager::TotalCoins(), 0);
  ASSERT_NE(CharacterManager::SelectedCharacterData(), nullptr);
  EXPECT_EQ(CharacterManager::SelectedCharacterData()->Id, 0);
  EXPECT_EQ(States(), (std::vector<State>{State::Selected, GetParam().second, State::Locked, State::Locked}));
}

// The two sides of the limit at a balance of 0: a price of 0 can be paid, a price of 1 is one coin
// short.
INSTANTIATE_TEST_SUITE_P(SecondPrice, FreshInstallTest,
                         ::testing::Values(FreshInstallCase{0, State::AvailableForBuy},
                                           FreshInstallCase{1, State::PotentiallyAvailableForBuy}));

// One player's way through the whole market: every purchase costs exactly its price, only the
// next character is for sale, and each change is in the store the moment it happens.
TEST_F(CoinsAndCharactersTest, PurchasesGoInSaleOrderAtExactPrices) {
  OpenMarket({0, 100, 250, 400});

  // 99 coins against a price of 100: the click is refused with a warning, and the number of
  // unlocked characters is still unwritten.
  CoinsManager::AddCoins(99);
  Click(1);
  EXPECT_EQ(log.Count(LogLevel::Warning, "Not enough coins. Should not be able for purchase try."), 1);
  EXPECT_EQ(Stored(CharacterManager::NumberOfUnlockedCharactersPref), -1);

  CoinsManager::AddCoins(1);
  // Works out the next place's state again, now that 99 + 1 meets the price of 100 exactly.
  CharacterManager::ChangeAvailabilityOfNextCharacter();
  EXPECT_EQ(places[1]->State(), State::AvailableForBuy);
  EXPECT_TRUE(CharacterManager::CheckForEnoughCoinsForNextCharacter());
  // The purchase also selects: the unlocked count goes to 2, the selected Id to 1, and 100 - 100
  // leaves a stored 0.
  Click(1);
  EXPECT_EQ(CoinsManager::TotalCoins(), 0);
  EXPECT_EQ(Stored(CoinsManager::TotalCoinsPref), 0);
  EXPECT_EQ(Stored(CharacterManager::NumberOfUnlockedCharactersPref), 2);
  EXPECT_EQ(Stored(CharacterManager::SelectedCharacterIdPref), 1);
  EXPECT_EQ(CharacterManager::SelectedCharacterData()->Name, "B");
  EXPECT_EQ(States(), (std::vector<State>{State::Bought, State::Selected, State::PotentiallyAvailableForBuy,
                                          State::Locked}));
  EXPECT_EQ(log.Count(LogLevel::Info, "B is bought!"), 1);

  // Enough for the last character, which is not next in line.
  CoinsManager::AddCoins(650);
  Click(3);
  EXPECT_EQ(CoinsManager::TotalCoins(), 650);
  EXPECT_EQ(Stored(CharacterManager::NumberOfUnlockedCharactersPref), 2);

  // 650 - 250 leaves 400, exactly the last price, so the last place turns AvailableForBuy through
  // the purchase itself, with no separate call to refresh it.
  Click(2);
  EXPECT_EQ(CoinsManager::TotalCoins(), 400);
  EXPECT_EQ(places[3]->State(), State::AvailableForBuy);
  Click(3);
  EXPECT_EQ(CoinsManager::TotalCoins(), 0);
  EXPECT_EQ(Stored(CharacterManager::NumberOfUnlockedCharactersPref), 4);
  EXPECT_EQ(States(), (std::vector<State>{State::Bought, State::Bought, State::Bought, State::Selected}));
  EXPECT_EQ(log.Count(LogLevel::Info, "All characters unlocked"), 1);
  // With four of four characters unlocked there is no next one to afford, so the answer is false.
  EXPECT_FALSE(CharacterManager::CheckForEnoughCoinsForNextCharacter());

  using P = std::tuple<std::string, std::string, int>;
  // SkinPurchase comes before SkinPurchased in each sale. The two refused clicks, one at 99 coins
  // and one out of order, must have added nothing.
  EXPECT_EQ(purchases, (std::vector<P>{{"SkinPurchase", "B", 100}, {"SkinPurchased", "B", 100},
                                       {"SkinPurchase", "C", 250}, {"SkinPurchased", "C", 250},
                                       {"SkinPurchase", "D", 400}, {"SkinPurchased", "D", 400}}));
  EXPECT_EQ(log.Count(LogLevel::Error, "Trying to spend more coins than possible"), 0);
}

// unlocked counts from the start of the list while place is a zero-based index, so unlocked 2
// means that places 0 and 1 are owned.
struct RefusalCase {
  const char* what;
  int unlocked;  // stored before the market opens
  int coins;
  int place;
  const char* warning;
};
std::ostream& operator<<(std::ostream& out, const RefusalCase& c) { return out << c.what; }
class RefusedPurchaseTest : public CoinsAndCharactersTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusedPurchaseTest, ChangesNothing) {
  const RefusalCase& c = GetParam();
  // Both values have to be stored before OpenMarket, because the place states it works out depend
  // on them.
  Store().SetInt(CharacterManager::NumberOfUnlockedCharactersPref, c.unlocked);
  Store().SetInt(CoinsManager::TotalCoinsPref, c.coins);
  OpenMarket({0, 100, 200});
  const std::vector<State> before = States();
  CoinsManager::TotalCoins();  // loaded, so a refusal that announced a change would show
  coinsChanged = 0;

  // Called directly and not through Click, so the refusal has to come from TryBuyCharacter itself,
  // whatever a click would have filtered out.
  CharacterManager::TryBuyCharacter(*places[static_cast<std::size_t>(c.place)]);

  // The whole list is compared, so a second warning would fail the case as well.
  EXPECT_EQ(log.Texts(LogLevel::Warning), std::vector<std::string>{c.warning});
  EXPECT_EQ(CoinsManager::TotalCoins(), c.coins);
  EXPECT_EQ(coinsChanged, 0);
  EXPECT_EQ(Stored(CharacterManager::NumberOfUnlockedCharactersPref), c.unlocked);
  EXPECT_EQ(Stored(CharacterManager::SelectedCharacterIdPref), -1);
  EXPECT_EQ(States(), before);
  EXPECT_TRUE(purchases.empty());
  EXPECT_TRUE(column->askedPrices.empty()) << "no confirmation is asked for";
}

// In the last case one character is owned, so index 1 is next; index 2 is refused although 500
// coins cover its price of 200. In the first case 99 coins miss the price of 100 by one.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedPurchaseTest,
    ::testing::Values(RefusalCase{"one coin short", 1, 99, 1, "Not enough coins. Should not be able for purchase try."},
                      RefusalCase{"already owned", 2, 500, 1, "Probably trying to buy an already purchased skin"},
                      RefusalCase{"everything owned", 3, 500, 2, "Probably trying to buy an already purchased skin"},
                      RefusalCase{"not next in line", 1, 500, 2, "Trying to buy a character out of sale order"}));

// The purchase waits for the player's answer: a cancel changes nothing, and a popup opened again
// buys once, at the price it shows last.
TEST_F(CoinsAndCharactersTest, APurchaseWaitsForItsConfirmation) {
  OpenMarket({0, 100, 250});
  CoinsManager::AddCoins(300);
  CharacterManager::ChangeAvailabilityOfNextCharacter();
  const std::vector<State> before = States();

  // Not Click, which would confirm at once: the popup has to stay open so that the time before the
  // answer can be checked.
  CharacterManager::OnMarketPlaceClick(*places[1]);
  EXPECT_EQ(column->askedPrices, std::vector<int>{100});
  EXPECT_EQ(CoinsManager::TotalCoins(), 300) << "nothing is spent before the answer";
  column->Close(false);
  EXPECT_EQ(States(), before);
  EXPECT_EQ(Stored(CharacterManager::NumberOfUnlockedCharactersPref), -1);
  EXPECT_TRUE(purchases.empty());

  // Two openings, one answer: 300 - 100 = 200 shows that the first opening's steps did not run as
  // a second purchase.
  CharacterManager::OnMarketPlaceClick(*places[1]);
  CharacterManager::OnMarketPlaceClick(*places[1]);
  column->Close(true);
  EXPECT_EQ(CoinsManager::TotalCoins(), 200);
  EXPECT_EQ(Stored(CharacterManager::NumberOfUnlockedCharactersPref), 2);
  EXPECT_EQ(States(), (std::vector<State>{State::Bought, State::Selected, State::PotentiallyAvailableForBuy}));
  EXPECT_EQ(purchases.size(), 2u) << "one purchase, heard by both events";
}

TEST_F(CoinsAndCharactersTest, TheLazilyLoadedBalanceAnnouncesItselfOnce) {
  Store().SetInt(CoinsManager::TotalCoinsPref, 70);
  OpenMarket({0, 100});  // its states read the balance: the first use
  EXPECT_EQ(coinsChanged, 1);

  // Reading the balance or asking what it can pay announces nothing. The limit is inclusive: 70
  // coins can pay 70 but not 71.
  EXPECT_EQ(CoinsManager::TotalCoins(), 70);
  EXPECT_TRUE(CoinsManager::CanSpendCoins(70));
  EXPECT_FALSE(CoinsManager::CanSpendCoins(71));
  EXPECT_EQ(coinsChanged, 1);

  CoinsManager::AddCoins(5);
  EXPECT_EQ(coinsChanged, 2);
  EXPECT_EQ(Stored(CoinsManager::TotalCoinsPref), 75);
}

TEST_F(CoinsAndCharactersTest, OverspendingIsLoggedAndEmptiesTheBalance) {
  OpenMarket({0});
  CoinsManager::AddCoins(30);
  // 31 out of 30 would leave -1; the balance stops at 0 instead, and that 0 is stored.
  CoinsManager::SpendCoins(31);
  EXPECT_EQ(log.Count(LogLevel::Error, "Trying to spend more coins than possible"), 1);
  EXPECT_EQ(CoinsManager::TotalCoins(), 0);
  EXPECT_EQ(Stored(CoinsManager::TotalCoinsPref), 0);
}

TEST_F(CoinsAndCharactersTest, SelectingAnOwnedCharacterIsStored) {
  // Three unlocked characters are the indexes 0 to 2, with index 2 worn. The next one costs 30 and
  // no coins are stored, so it is only potentially available.
  Store().SetInt(CharacterManager::NumberOfUnlockedCharactersPref, 3);
  Store().SetInt(CharacterManager::SelectedCharacterIdPref, 2);
  OpenMarket({0, 10, 20, 30});
  EXPECT_EQ(States(), (std::vector<State>{State::Bought, State::Bought, State::Selected,
                                          State::PotentiallyAvailableForBuy}));

  // Clicking the character already worn is answered with a log line; the click on index 0 then
  // moves the selection.
  Click(2);
  EXPECT_EQ(log.Count(LogLevel::Info, "Clicking on selected character!"), 1);
  Click(0);
  EXPECT_EQ(Stored(CharacterManager::SelectedCharacterIdPref), 0);
  EXPECT_EQ(CharacterManager::SelectedCharacterData()->Name, "A");
  EXPECT_EQ(States(), (std::vector<State>{State::Selected, State::Bought, State::Bought,
                                          State::PotentiallyAvailableForBuy}));

  // Index 3 is the fourth character and only three are owned, so the stored selection has to stay
  // at 0.
  CharacterManager::TrySelectCharacter(*places[3]);
  EXPECT_EQ(log.Count(LogLevel::Warning, "Trying to select non-bought character"), 1);
  EXPECT_EQ(Stored(CharacterManager::SelectedCharacterIdPref), 0);
}

}  // namespace
