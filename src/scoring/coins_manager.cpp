#include "scoring/coins_manager.h"

#include <algorithm>
#include <limits>

#include "core/event_manager.h"
#include "platform/log.h"
#include "platform/scene/world.h"
#include "core/app_settings.h"

namespace {

// Outside a world there is nowhere to keep a balance; the operations then do nothing.
CoinsState* State() {
  Engine::World* world = Engine::World::Current();
  return world ? &world->AppState<CoinsState>() : nullptr;
}

}  // namespace

void CoinsManager::Initialize() {
  CoinsState* state = State();
  if (!state || state->isInitialized) return;
  Engine::SettingsStore* store = AppSettings::Store();
  // Marked first: a CoinsChanged handler that reads the balance must not load it a second time.
  state->isInitialized = true;
  SetTotalCoins(store ? store->GetInt(TotalCoinsPref, 0) : 0);
}

void CoinsManager::SetTotalCoins(int value) {
  if (CoinsState* state = State()) state->totalCoins = value;
  if (EventManager* hub = EventManager::Instance()) hub->OnCoinsChanged();
}

void CoinsManager::WriteTotalCoins() {
  if (Engine::SettingsStore* store = AppSettings::Store()) store->SetInt(TotalCoinsPref, TotalCoins());
}

int CoinsManager::TotalCoins() {
  Initialize();
  const CoinsState* state = State();
  return state ? state->totalCoins : 0;
}

void CoinsManager::AddCoins(int amount) {
  Initialize();
  // Saturates rather than wraps: a balance edited up to the limit must not turn negative.
  const long long sum = static_cast<long long>(TotalCoins()) + amount;
  SetTotalCoins(static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(),
                                                        std::numeric_limits<int>::max())));
  WriteTotalCoins();
}

bool CoinsManager::CanSpendCoins(int coinsToSpend) {
  Initialize();
  return TotalCoins() >= coinsToSpend;
}

void CoinsManager::SpendCoins(int coinsToSpend) {
  Initialize();
  if (TotalCoins() < coinsToSpend) {
    Engine::Log::Error("Trying to spend more coins than possible");
    SetTotalCoins(0);
  } else {
    SetTotalCoins(TotalCoins() - coinsToSpend);
  }
  WriteTotalCoins();
}

void CoinsManager::SetCoinsCheat(int amount) {
  Initialize();
  SetTotalCoins(amount);
  WriteTotalCoins();
}
