#pragma once

#include <cstdint>

#include "core/sequence.h"

enum class Difficulties : std::int32_t {
  Easy = 0,
  Medium = 1,
  Hard = 2,
};

// The road sequences of each difficulty. The difficulty is chosen once in the designer data;
// nothing changes it while the game runs.
class GameDifficulties {
 public:
  Difficulties difficulty = Difficulties::Medium;
  SequenceList sequencesEasy;
  SequenceList sequencesMedium;
  SequenceList sequencesHard;

  // The list of the chosen difficulty. Throws std::out_of_range for a value that names none.
  const SequenceList& Sequences() const;
};
