#pragma once

#include "quests/types/measured_quest.h"

namespace Quests::Types {

// The goal is checked at every fall, also one without a dangeroad: a quest restored with its
// progress at the goal completes at the next fall.
class CreateNDangeroadsGlobal final
    : public MeasuredQuest<QuestType::CreateNDangeroadsGlobal, Scope::AcrossRuns,
                           CountFallsWith<&Fall::WasDangeroadCreated>> {
 public:
  using MeasuredQuest::MeasuredQuest;
};

}  // namespace Quests::Types
