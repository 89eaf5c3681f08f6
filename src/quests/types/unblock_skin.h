/*
 * Counts each skin purchase as one, whichever skin it is, across runs.
 */
#pragma once

#include "quests/types/measured_quest.h"

namespace Quests::Types {

class UnblockSkin final : public MeasuredQuest<QuestType::UnblockSkin, Scope::AcrossRuns, CountPurchases> {
 public:
  using MeasuredQuest::MeasuredQuest;
};

}  // namespace Quests::Types
