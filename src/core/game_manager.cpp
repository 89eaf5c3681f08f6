#include "core/game_manager.h"

#include <stdexcept>

const SequenceList& GameManager::Sequences() const {
  if (!gameDifficulties) throw std::logic_error("GameManager has no GameDifficulties");
  return gameDifficulties->Sequences();
}
