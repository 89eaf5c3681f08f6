/*
 * Maps a quest type number to its class and builds it from a record of values. Create and Restore
 * both end in Build, which tries the classes of Types::AllTypes in turn; they differ in how much
 * of the record they pass on. A compile-time check keeps that list and the type numbers in step.
 */
#include "quests/quest_factory.h"

#include <stdexcept>
#include <utility>

#include "core/try_counter.h"
#include "quests/argument_out_of_range.h"
#include "quests/types/all_types.h"

namespace Quests {

namespace {

// Every number but Unset and UnusedCompleteNPerfectTaps has exactly one class.
template <class... Kinds>
constexpr bool EveryBuildableNumberHasOneClass(Types::TypeList<Kinds...>) {
  for (auto number = 0; number <= static_cast<int>(LastQuestType); ++number) {
    // The fold adds one for each class in the list that carries this number, so both a gap and a
    // duplicate show up as a wrong count.
    const int classes = ((static_cast<int>(Kinds::Number) == number ? 1 : 0) + ...);
    const bool buildable = number != static_cast<int>(QuestType::Unset) &&
                           number != static_cast<int>(QuestType::UnusedCompleteNPerfectTaps);
    if (classes != (buildable ? 1 : 0)) return false;
  }
  return true;
}
// A new type number without a class in the list stops the build here instead of failing when a
// quest is created.
static_assert(EveryBuildableNumberHasOneClass(Types::AllTypes{}), "a quest type number lacks its class or has two");

template <class... Kinds>
std::unique_ptr<Quest> Build(Types::TypeList<Kinds...>, QuestValues values) {
  // Read before the record is moved from, because the error below still needs it.
  const QuestType questType = values.QuestType;
  if (questType == QuestType::Unset) return nullptr;
  if (questType == QuestType::UnusedCompleteNPerfectTaps) throw std::invalid_argument("");
  // The fold over || stops at the first match, since make_unique yields a non-null pointer; the
  // remaining classes are not tried. When no number matches, quest stays null and the throw below
  // reports it.
  std::unique_ptr<Quest> quest;
  // Only the matching class is built, so the record is moved once.
  (void)((Kinds::Number == questType && (quest = std::make_unique<Kinds>(std::move(values)))) || ...);
  if (!quest) throw ArgumentOutOfRange("questType", static_cast<std::int32_t>(questType));
  return quest;
}

}  // namespace

// Copies just the five offered fields into a new record, so progress or flags set in the offer
// can't leak into the new quest.
std::unique_ptr<Quest> QuestFactory::Create(QuestValues offer) {
  return Build(Types::AllTypes{}, {.QuestType = offer.QuestType,
                                   .Cycle = offer.Cycle,
                                   .Description = std::move(offer.Description),
                                   .Goal = offer.Goal,
                                   .Reward = offer.Reward,
                                   .CreationTryNumber = TryCounter::Current().lastStartedTryNumber});
}

std::unique_ptr<Quest> QuestFactory::Restore(QuestValues saved) { return Build(Types::AllTypes{}, std::move(saved)); }

}  // namespace Quests
