#pragma once

#include "platform/scene/provided.h"

// Where the run's score is shown while it is played. The in-run overlay implements it; score
// keeping, below the screens, reaches it through this one seam. There is none before the overlay
// is first shown, nor in the scene at the app's start, which plays no run.
class ScoreDisplay {
 public:
  static ScoreDisplay* Instance() { return Engine::Provided<ScoreDisplay>::Get(); }

  virtual void SetScore(int score) = 0;

 protected:
  ~ScoreDisplay() = default;
};
