/*
 * Ties the BeatBestScore type to the BeatTheBestScore measure in the AcrossRuns scope;
 * MeasuredQuest supplies the behaviour.
 */
#pragma once

#include "quests/types/measured_quest.h"

namespace Quests::Types {

class BeatBestScore final
    : public MeasuredQuest<QuestType::BeatBestScore, Scope::AcrossRuns, BeatTheBestScore> {
 public:
  using MeasuredQuest::MeasuredQuest;
};

}  // namespace Quests::Types
