/*
 * Adds each fall's hypermode taps to the progress, which starts over at every run start.
 */
#pragma once

#include "quests/types/measured_quest.h"

namespace Quests::Types {

class CompleteNTapsHypermode final
    : public MeasuredQuest<QuestType::CompleteNTapsHypermode, Scope::PerRun,
                           AddFromFall<&Fall::HyperModeTaps>> {
 public:
  using MeasuredQuest::MeasuredQuest;
};

}  // namespace Quests::Types
