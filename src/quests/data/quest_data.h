#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "quests/quest.h"
#include "quests/quest_type.h"

namespace Quests::Data {

enum class QuestDataDifficulty : std::int32_t { Easy = 0, Medium = 1, Hard = 2, VeryHard = 3 };

inline constexpr int DifficultyCount = 4;

// "Easy", "Medium", "Hard", "VeryHard"; a number outside them is written as the number.
std::string Name(QuestDataDifficulty difficulty);

enum class TutorialConditionType : std::int32_t { None = 0 };

// One quest template: what to build and how its goal and reward grow from cycle to cycle.
struct QuestData {
  Quests::QuestType questType = Quests::QuestType::Unset;
  std::string description;  // every "{N}" becomes the goal
  std::int32_t baseGoal = 0;
  std::int32_t baseReward = 0;
  std::int32_t goalIncrement = 0;  // also the spread of the random goal at the cap
  std::int32_t rewardIncrement = 0;
  std::int32_t maxGoal = 0;
  std::int32_t maxReward = 0;  // 0 marks a template that was never filled in

  // A new, subscribed quest for the cycle. Lets the factory's errors through.
  std::unique_ptr<Quest> CreateQuest(std::int32_t cycle) const;
  // The goal of a quest built for the cycle; at the cap a new random draw on every call.
  std::int32_t GoalFor(std::int32_t cycle) const;
  std::int32_t RewardFor(std::int32_t cycle) const;
};

struct TutorialQuestData : QuestData {
  TutorialConditionType conditionType = TutorialConditionType::None;

  // Throws ArgumentOutOfRange naming "conditionType" for a condition this version does not know.
  bool AreConditionsMet() const;
};

// The spread around the cap: j for a goal of maxGoal + j. Single-precision products and
// round-half-to-even, so every platform draws the same goals from the same random numbers.
std::int32_t RandomGoalOffset(std::int32_t goalIncrement);
// Round to the nearest integer, an exact half to the even neighbour.
std::int32_t RoundHalfToEven(float value);

}  // namespace Quests::Data
