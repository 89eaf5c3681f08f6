/*
 * Turns a quest template and a cycle number into a finished quest. CreateQuest works out the goal
 * and the reward, writes the goal into the description and hands the record to QuestFactory. Goals
 * and rewards grow linearly with the cycle up to a cap; at the cap the goal gets a random offset
 * from RandomGoalOffset, while the reward stays flat.
 */
#include "quests/data/quest_data.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/log.h"
#include "platform/random.h"
#include "quests/argument_out_of_range.h"
#include "quests/quest_factory.h"

namespace Quests::Data {

namespace {

// The search resumes behind each placeholder in the source text, so an inserted number is never
// scanned again. With goal 20, "Get {N} of {N}" becomes "Get 20 of 20"; a text without a
// placeholder comes back unchanged.
std::string WithGoal(const std::string& text, std::int32_t goal) {
  static constexpr std::string_view Placeholder = "{N}";
  const std::string number = std::to_string(goal);
  std::string result;
  std::size_t from = 0;
  for (std::size_t at = text.find(Placeholder); at != std::string::npos; at = text.find(Placeholder, from)) {
    result.append(text, from, at - from);
    result += number;
    from = at + Placeholder.size();
  }
  result.append(text, from, std::string::npos);
  return result;
}

}  // namespace

std::string Name(QuestDataDifficulty difficulty) {
  switch (difficulty) {
    case QuestDataDifficulty::Easy: return "Easy";
    case QuestDataDifficulty::Medium: return "Medium";
    case QuestDataDifficulty::Hard: return "Hard";
    case QuestDataDifficulty::VeryHard: return "VeryHard";
  }
  // A value cast from a number outside the enum gets past the switch and is still readable in a
  // log line.
  return std::to_string(static_cast<std::int32_t>(difficulty));
}

// Works from the floor, so negative halves follow the same rule: 2.5 gives 2, 3.5 gives 4, and
// -2.5 has floor -3, which is odd, so it gives -2.
std::int32_t RoundHalfToEven(float value) {
  const float below = std::floor(value);
  const float rest = value - below;
  float rounded = below;
  if (rest > 0.5f || (rest == 0.5f && std::fmod(below, 2.0f) != 0.0f)) rounded = below + 1.0f;
  return static_cast<std::int32_t>(rounded);
}

std::int32_t RandomGoalOffset(std::int32_t goalIncrement) {
  // Large increments are spread in steps of five, which keeps a round cap round. For an increment
  // of 20, r = 0.6 makes 2.4 steps, rounded to 2, so the offset is 10; the widest is 15 either
  // way.
  if (goalIncrement >= 20) {
    const float r = Engine::Random::Range(-0.75f, 0.75f);
    const float steps = r * static_cast<float>(goalIncrement) / 5.0f;
    return 5 * RoundHalfToEven(steps);
  }
  if (goalIncrement >= 3) {
    const float r = Engine::Random::Range(-0.5f, 0.5f);
    return RoundHalfToEven(r * static_cast<float>(goalIncrement));
  }
  // The upper bound of the integer range is exclusive, so this draws -1, 0 or 1.
  if (goalIncrement >= 1) return Engine::Random::Range(-1, 2);
  return 0;
}

// A goal that exactly reaches the cap already counts as capped. With base 10, increment 5 and cap
// 30, cycle 3 gives 25, and cycle 4 reaches 30 and draws from 28 to 32.
std::int32_t QuestData::GoalFor(std::int32_t cycle) const {
  // In 64 bits: a late cycle times a large increment leaves int32, and only the cap is used then.
  const std::int64_t grown = std::int64_t{baseGoal} + std::int64_t{cycle} * goalIncrement;
  if (grown < maxGoal) return static_cast<std::int32_t>(grown);
  return maxGoal + RandomGoalOffset(goalIncrement);
}

std::int32_t QuestData::RewardFor(std::int32_t cycle) const {
  const std::int64_t grown = std::int64_t{baseReward} + std::int64_t{cycle} * rewardIncrement;
  return static_cast<std::int32_t>(std::min<std::int64_t>(grown, maxReward));
}

std::unique_ptr<Quest> QuestData::CreateQuest(std::int32_t cycle) const {
  if (maxReward == 0) Engine::Log::Warning("Quest data is probably not set for " + Quests::Name(questType));
  Engine::Log::Info("Creating " + Quests::Name(questType) + " with cycle number " + std::to_string(cycle));
  // Drawn once and kept: at the cap a second GoalFor call could give another number, and the
  // description would then disagree with the goal.
  const std::int32_t goal = GoalFor(cycle);
  return QuestFactory::Create({.QuestType = questType,
                               .Cycle = cycle,
                               .Description = WithGoal(description, goal),
                               .Goal = goal,
                               .Reward = RewardFor(cycle)});
}

bool TutorialQuestData::AreConditionsMet() const {
  if (conditionType == TutorialConditionType::None) return true;
  throw ArgumentOutOfRange("conditionType", static_cast<std::int32_t>(conditionType));
}

}  // namespace Quests::Data
