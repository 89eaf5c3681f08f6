#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "core/game_difficulties.h"
#include "core/try_counter.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/single_instance.h"

class EventManager;

// Frames a run: counts the tries, starts a run by reloading the scene, decides at each scene's
// start between announcing the app's start, the tutorial and the quests, turns the runner's fall
// into PlayerLosing and ends the run. It also hands the road generator the sequences of the game's
// difficulty.
class GameManager : public Engine::Component, public Engine::SingleInstance<GameManager> {
 public:
  static constexpr const char* LastStartedTryNumberPref = "lastStartedTryNumber";
  static constexpr const char* DontShoTutorialPref = "don'tShowTutorial";
  static constexpr const char* TimesTutorialShownPref = "timesTutorialShown";
  static constexpr int TargetFrameRate = 60;
  // The tutorial opens at the start of a run while it has been shown this many times or fewer.
  static constexpr std::int32_t LastTutorialShowing = 2;

  // A run has been started since the app started.
  static bool FirstSessionStarted();
  // Runs ever started on this device.
  static std::int32_t LastStartedTryNumber();

  void SetGameDifficulties(std::shared_ptr<const GameDifficulties> difficulties) {
    gameDifficulties = std::move(difficulties);
  }
  // Throws std::logic_error when the scene gave no difficulty data.
  const SequenceList& Sequences() const;

  // The player has switched the tutorial off for good.
  static void DontShowTutorial();
  bool WillTutorialBeShownNextSession() const;
  // The runner has fallen.
  void PlayerLose();
  // The run is over: its score is paid out and it is reported.
  static void EndSession();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static TryCounter* AppState();
  static void SetFirstSessionStarted(bool started);
  // Stores the count at once: a try counts even if the app dies during it.
  static void SetLastStartedTryNumber(std::int32_t value);
  static void FrameRateTo60();

  void OnSessionStart();
  void OnRevive();

  std::int32_t timesTutorialShown = 0;
  bool isRevived = false;
  std::shared_ptr<const GameDifficulties> gameDifficulties;
  Engine::Ref<EventManager> hub;  // where the handlers are subscribed
};
