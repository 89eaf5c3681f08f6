/*
 * Carries a quest through its life: it subscribes while open, is completed once, and is then
 * claimed once for coins. The flags in state guard these steps, and a call out of turn is logged
 * and mostly refused.
 */
#include "quests/quest.h"

#include <utility>

#include "core/event_manager.h"
#include "core/try_counter.h"
#include "platform/log.h"
#include "scoring/coins_manager.h"

namespace Quests {

Quest::Quest(QuestValues values) : Quest(SubscribeLater{}, std::move(values)) {
  if (!state.IsCompleted) Subscribe();
}

// Created in try 5 and completed in try 7 gives 3; completed in the try it was created in gives 1.
std::int32_t Quest::CompletionAttempts() const {
  // Wraps rather than overflowing on try numbers from a damaged save.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(state.CompletionTryNumber) -
                                   static_cast<std::uint32_t>(state.CreationTryNumber) + 1u);
}

void Quest::ClaimReward() {
  if (!state.IsCompleted) {
    Engine::Log::Error(Name(state.QuestType) + " is not completed to be claimed!");
    return;
  }
  if (state.IsClaimed) {
    Engine::Log::Error(Name(state.QuestType) + " is already claimed!");
    return;
  }
  // Marked before paying, so whoever hears the coins change or the claim sees a claimed quest.
  state.IsClaimed = true;
  CoinsManager::AddCoins(state.Reward);
  // The coins are paid even when there is no hub to announce the claim.
  if (EventManager* hub = EventManager::Instance()) hub->OnQuestClaim(*this);
}

void Quest::Complete() {
  // Returning here keeps the try number of the first completion.
  if (state.IsCompleted) {
    Engine::Log::Error(Name(state.QuestType) + " is already completed!");
    return;
  }
  if (state.IsClaimed) Engine::Log::Warning(Name(state.QuestType) + " is already claimed on completion!");
  state.IsCompleted = true;
  // CompletionAttempts measures from the creation try to this number.
  state.CompletionTryNumber = TryCounter::Current().lastStartedTryNumber;
}

// The base versions only report the missing override; they register and remove nothing.
void Quest::Subscribe() { Engine::Log::Error("Subscribe method must be overriden"); }

void Quest::Unsubscribe() { Engine::Log::Error("Unsubscribe method must be overriden"); }

}  // namespace Quests
