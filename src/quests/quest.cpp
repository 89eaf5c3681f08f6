#include "quests/quest.h"

#include <utility>

#include "core/event_manager.h"
#include "core/try_counter.h"
#include "platform/log.h"
#include "scoring/coins_manager.h"

namespace Quests {

Quest::Quest(std::int32_t cycle, std::string description, std::int32_t goal, std::int32_t reward)
    : Quest(SubscribeLater{}, cycle, std::move(description), goal, reward) {
  Subscribe();
}

Quest::Quest(std::int32_t cycle, std::string description, std::int32_t goal, std::int32_t reward,
             std::int32_t currentProgress, bool isCompleted, bool isClaimed, std::int32_t creationTryNumber,
             std::int32_t completionTryNumber)
    : Quest(SubscribeLater{}, cycle, std::move(description), goal, reward, currentProgress, isCompleted, isClaimed,
            creationTryNumber, completionTryNumber) {
  if (!isCompleted) Subscribe();
}

Quest::Quest(SubscribeLater, std::int32_t cycle, std::string description, std::int32_t goal, std::int32_t reward)
    : description(std::move(description)),
      goal(goal),
      reward(reward),
      creationTryNumber(TryCounter::Current().lastStartedTryNumber),
      cycle(cycle) {}

Quest::Quest(SubscribeLater, std::int32_t cycle, std::string description, std::int32_t goal, std::int32_t reward,
             std::int32_t currentProgress, bool isCompleted, bool isClaimed, std::int32_t creationTryNumber,
             std::int32_t completionTryNumber)
    : description(std::move(description)),
      currentProgress(currentProgress),
      goal(goal),
      reward(reward),
      isCompleted(isCompleted),
      isClaimed(isClaimed),
      creationTryNumber(creationTryNumber),
      completionTryNumber(completionTryNumber),
      cycle(cycle) {}

std::int32_t Quest::CompletionAttempts() const {
  // Wraps rather than overflowing on try numbers from a damaged save.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(completionTryNumber) -
                                   static_cast<std::uint32_t>(creationTryNumber) + 1u);
}

void Quest::ClaimReward() {
  if (!isCompleted) {
    Engine::Log::Error(Name(questType) + " is not completed to be claimed!");
    return;
  }
  if (isClaimed) {
    Engine::Log::Error(Name(questType) + " is already claimed!");
    return;
  }
  // Marked before paying, so whoever hears the coins change or the claim sees a claimed quest.
  isClaimed = true;
  CoinsManager::AddCoins(reward);
  if (EventManager* hub = EventManager::Instance()) hub->OnQuestClaim(*this);
}

void Quest::Complete() {
  if (isCompleted) {
    Engine::Log::Error(Name(questType) + " is already completed!");
    return;
  }
  if (isClaimed) Engine::Log::Warning(Name(questType) + " is already claimed on completion!");
  isCompleted = true;
  completionTryNumber = TryCounter::Current().lastStartedTryNumber;
}

void Quest::Subscribe() { Engine::Log::Error("Subscribe method must be overriden"); }

void Quest::Unsubscribe() { Engine::Log::Error("Unsubscribe method must be overriden"); }

}  // namespace Quests
