/*
 * Gives each difficulty its own list and checks by address, so that a copy with equal contents
 * would not pass, that Sequences() returns the list for the difficulty set at the time of the
 * call.
 */
#include "core/game_difficulties.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

TEST(GameDifficultiesTest, TheChosenDifficultyPicksItsList) {
  GameDifficulties difficulties;
  difficulties.sequencesEasy = {std::make_shared<const Sequence>(Sequence{false, {20}})};
  difficulties.sequencesMedium = {std::make_shared<const Sequence>(Sequence{false, {10}})};
  difficulties.sequencesHard = {std::make_shared<const Sequence>(Sequence{false, {3}})};
  EXPECT_EQ(&difficulties.Sequences(), &difficulties.sequencesMedium) << "a new asset is Medium";

  const struct {
    Difficulties difficulty;
    const SequenceList* list;
  } cases[] = {
      {Difficulties::Easy, &difficulties.sequencesEasy},
      {Difficulties::Medium, &difficulties.sequencesMedium},
      {Difficulties::Hard, &difficulties.sequencesHard},
  };
  for (const auto& c : cases) {
    difficulties.difficulty = c.difficulty;
    EXPECT_EQ(&difficulties.Sequences(), c.list) << static_cast<int>(c.difficulty);
  }

  // A number cast to the enum that names none of the levels above must throw, not fall back to a
  // list.
  difficulties.difficulty = static_cast<Difficulties>(3);
  EXPECT_THROW(difficulties.Sequences(), std::out_of_range);
}

}  // namespace
