#include "quests/quest_factory.h"

#include <stdexcept>
#include <utility>

#include "quests/argument_out_of_range.h"
#include "quests/types/all_types.h"

namespace Quests {

namespace {

// Every number but Unset and UnusedCompleteNPerfectTaps has exactly one class.
template <class... Kinds>
constexpr bool EveryBuildableNumberHasOneClass(Types::TypeList<Kinds...>) {
  for (auto number = 0; number <= static_cast<int>(LastQuestType); ++number) {
    const int classes = ((static_cast<int>(Kinds::Number) == number ? 1 : 0) + ...);
    const bool buildable = number != static_cast<int>(QuestType::Unset) &&
                           number != static_cast<int>(QuestType::UnusedCompleteNPerfectTaps);
    if (classes != (buildable ? 1 : 0)) return false;
  }
  return true;
}
static_assert(EveryBuildableNumberHasOneClass(Types::AllTypes{}), "a quest type number lacks its class or has two");

template <class... Kinds, class... Args>
std::unique_ptr<Quest> Build(Types::TypeList<Kinds...>, QuestType questType, Args&&... args) {
  if (questType == QuestType::Unset) return nullptr;
  if (questType == QuestType::UnusedCompleteNPerfectTaps) throw std::invalid_argument("");
  std::unique_ptr<Quest> quest;
  // Only the matching class is built, so the arguments are forwarded once.
  (void)((Kinds::Number == questType && (quest = std::make_unique<Kinds>(std::forward<Args>(args)...))) || ...);
  if (!quest) throw ArgumentOutOfRange("questType", static_cast<std::int32_t>(questType));
  return quest;
}

}  // namespace

std::unique_ptr<Quest> QuestFactory::Create(QuestType questType, std::int32_t cycle, std::string description,
                                            std::int32_t goal, std::int32_t reward) {
  return Build(Types::AllTypes{}, questType, cycle, std::move(description), goal, reward);
}

std::unique_ptr<Quest> QuestFactory::Create(QuestType questType, std::int32_t cycle, std::string description,
                                            std::int32_t goal, std::int32_t reward, std::int32_t currentProgress,
                                            bool isCompleted, bool isClaimed, std::int32_t creationTryNumber,
                                            std::int32_t completionTryNumber) {
  return Build(Types::AllTypes{}, questType, cycle, std::move(description), goal, reward, currentProgress,
               isCompleted, isClaimed, creationTryNumber, completionTryNumber);
}

}  // namespace Quests
