#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "replay/replay.h"

// Where the post-game screen's share control finds the run that just ended: the run's recorder
// gives it, and the app installs that recorder in the world's slot (LastRunReplay::Slot, app
// state).
class LastRunReplay {
 public:
  virtual ~LastRunReplay() = default;
  // The run that ended last, as it would be played again; nothing before a run has ended.
  virtual std::optional<Replay> LastRun() = 0;

  struct Slot {
    std::unique_ptr<LastRunReplay> provider;

    template <class T, class... A>
    T& Install(A&&... args) {
      auto made = std::make_unique<T>(std::forward<A>(args)...);
      T& ref = *made;
      provider = std::move(made);
      return ref;
    }
  };
};
