#pragma once

#include <optional>
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/single_instance.h"

class EventManager;
namespace EventArgs {
class PlayerLosingArgs;
}

// On a day's road, keeps the run's score as that date's best (DailyBestScores) when it beats it,
// at every fall: a revived run is kept again at its second fall. On an ordinary road it does
// nothing. Every run reloads the scene, so each run gets a keeper of its own.
class DailyScoreKeeper : public Engine::Component, public Engine::SingleInstance<DailyScoreKeeper> {
 public:
  // The date of the run's road; empty on an ordinary road.
  const std::string& Date() const { return date; }
  // The date's best as it stands: with this run's score once it has fallen.
  std::optional<int> BestOnDate() const { return best; }
  // The run's score has beaten the date's best.
  bool IsNewBest() const { return isNewBest; }

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnPlayerLosing(const EventArgs::PlayerLosingArgs& args);

  std::string date;
  std::optional<int> best;
  bool isNewBest = false;
  Engine::Ref<EventManager> hub;  // where OnPlayerLosing is subscribed on a day's road
};
