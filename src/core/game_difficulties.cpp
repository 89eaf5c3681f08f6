/*
 * Maps the chosen difficulty to its sequence list.
 */
#include "core/game_difficulties.h"

#include <stdexcept>
#include <string>

const SequenceList& GameDifficulties::Sequences() const {
  switch (difficulty) {
    case Difficulties::Easy: return sequencesEasy;
    case Difficulties::Medium: return sequencesMedium;
    case Difficulties::Hard: return sequencesHard;
  }
  // A value outside the three cases, such as 3, ends here.
  throw std::out_of_range("No sequences for difficulty " + std::to_string(static_cast<int>(difficulty)));
}
