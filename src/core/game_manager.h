#pragma once

#include <memory>
#include <utility>

#include "core/game_difficulties.h"
#include "platform/scene/component.h"
#include "platform/scene/single_instance.h"

// Frames a run. For now it only holds the game's difficulty data and hands the road generator the
// sequences of the chosen difficulty.
class GameManager : public Engine::Component, public Engine::SingleInstance<GameManager> {
 public:
  void SetGameDifficulties(std::shared_ptr<const GameDifficulties> difficulties) {
    gameDifficulties = std::move(difficulties);
  }
  // Throws std::logic_error when the scene gave no difficulty data.
  const SequenceList& Sequences() const;

  void Awake() override { ClaimInstance(); }

 private:
  std::shared_ptr<const GameDifficulties> gameDifficulties;
};
