#pragma once

#include "platform/routines/behaviour.h"
#include "platform/scene/object_handle.h"
#include "platform/scene/ref.h"
#include "platform/scene/single_instance.h"
#include "scoring/score_display.h"

class EventManager;
class Hypermode;
class NotificationText;
class PlayerTurnArgs;
namespace Engine {
class Label;
}

// The screen of a run: the score, a blinking call to tap before the run starts and after a
// revive, the dangeroad icon once the road has narrowed that far, and the floating notices.
class GameOverlay : public Engine::Behaviour, public Engine::SingleInstance<GameOverlay>, public ScoreDisplay {
 public:
  // The overlay itself, not the interface it also provides.
  using Engine::SingleInstance<GameOverlay>::Instance;

  static constexpr const char* TapToPlayText = "TAP TO PLAY";
  static constexpr const char* TapToContinueText = "TAP TO CONTINUE";
  static constexpr const char* BlinkTapStringRoutine = "BlinkTapString";

  // Authored with the overlay.
  float tapToPlayShowTime = 0.8f;
  float tapToPlayHideTime = 0.4f;
  Engine::Ref<Engine::Label> scoreText;
  Engine::Ref<Engine::Label> tapToPlay;
  Engine::ObjectHandle dangeroadIcon;
  Engine::Ref<NotificationText> notificationText;

  void SetScore(int score) override;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void StopTapStringBlink(const PlayerTurnArgs& turn);
  void OnHypermodeActivated();
  void OnDangeroadCreated();
  void OnRevive();
  void BlinkTapToPlay();
  void BlinkTapToContinue();
  void BlinkTapString(const char* text);
  Engine::Routine BlinkTapStringLoop();
  void SetTapToPlayShown(bool shown);

  Engine::Ref<EventManager> hub;     // where the run's events are heard
  Engine::Ref<Hypermode> hypermode;  // whose activation is heard
};
