#pragma once

#include <string>
#include <utility>

#include "quests/quest.h"
#include "quests/quest_type.h"
#include "quests/quest_values.h"
#include "quests/types/progress_steps.h"

namespace Quests::Types {

// Whether the goal has to be reached within one run or may be built up over many.
enum class Scope { PerRun, AcrossRuns };

// What every quest type does, so a type states only its number, its scope and its progress step:
// hear the step's event while active, take the step, and at the goal complete and stop hearing.
// A per-run quest also drops its progress at every run start. The work is written once here, for
// all the types; MeasuredQuest below only hands over what a type measures.
class MeasuringQuest : public Quest {
 public:
  // The hub must never call a quest that is gone; removing what is not registered does nothing.
  ~MeasuringQuest() override { Remove(); }

  void Unsubscribe() override { Remove(); }

 protected:
  // This constructor finishes what the base Quest starts (see there): it registers the handlers
  // once the base has stored the values, and only then sets the type.
  MeasuringQuest(Quests::QuestType number, Scope scope, const ProgressStep& step, QuestValues values);

  void Subscribe() override;

 private:
  void Remove();

  void OnFall(const Fall& fall) { Take(&fall); }
  void OnRunStart() { Take(nullptr); }
  void OnPurchase(const std::string& /*characterName*/, int /*price*/) { Take(nullptr); }
  void Take(const Fall* fall);

  Quests::QuestType number;
  Scope scope;
  const ProgressStep& step;
};

template <Quests::QuestType TypeNumber, Scope TypeScope, const ProgressStep& Step>
class MeasuredQuest : public MeasuringQuest {
 public:
  static constexpr Quests::QuestType Number = TypeNumber;

  explicit MeasuredQuest(QuestValues values) : MeasuringQuest(TypeNumber, TypeScope, Step, std::move(values)) {}
};

}  // namespace Quests::Types
