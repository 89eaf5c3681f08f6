#pragma once

// The balance as the app keeps it between scene loads.
struct CoinsState {
  bool isInitialized = false;
  int totalCoins = 0;
};

// The player's coin balance. Class-level, with no scene object; the balance is read from the
// settings store on first use and written back at every change.
class CoinsManager {
 public:
  static constexpr const char* TotalCoinsPref = "totalCoins";

  static int TotalCoins();
  static void AddCoins(int amount);
  static bool CanSpendCoins(int coinsToSpend);
  static void SpendCoins(int coinsToSpend);
  // A debug control; nothing in the game calls it.
  static void SetCoinsCheat(int amount);

 private:
  static void Initialize();
  static void SetTotalCoins(int value);
  static void WriteTotalCoins();
};
