#include "ui/game_overlay.h"

#include <string>

#include "core/event_manager.h"
#include "core/player.h"
#include "core/player_turn_args.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/label.h"
#include "scoring/hypermode.h"
#include "ui/notification_text.h"

// --- lifecycle -----------------------------------------------------------------------------

// Made when first shown, so every manager it listens to is already in place; the screen flow's
// Revive handler, subscribed at the scene's creation, runs before this one and shows the overlay
// before its blink starts.
void GameOverlay::Awake() {
  if (!ClaimInstance()) return;
  Engine::Provided<ScoreDisplay>::Provide(*this, *this);
  Player::PlayerTurn.Subscribe(this, &GameOverlay::StopTapStringBlink);
  hypermode = Hypermode::Instance();
  if (hypermode) hypermode->HypermodeActivated.Subscribe(this, &GameOverlay::OnHypermodeActivated);
  hub = EventManager::Instance();
  if (!hub) return;
  hub->DangeroadCreated.Subscribe(this, &GameOverlay::OnDangeroadCreated);
  hub->Revive.Subscribe(this, &GameOverlay::OnRevive);
}

void GameOverlay::Start() { BlinkTapToPlay(); }

// The runner's event and the hub outlive the scene.
void GameOverlay::OnDestroy() {
  if (!IsInstance()) return;
  Player::PlayerTurn.Unsubscribe(this, &GameOverlay::StopTapStringBlink);
  if (hypermode) hypermode->HypermodeActivated.Unsubscribe(this, &GameOverlay::OnHypermodeActivated);
  if (!hub) return;
  hub->DangeroadCreated.Unsubscribe(this, &GameOverlay::OnDangeroadCreated);
  hub->Revive.Unsubscribe(this, &GameOverlay::OnRevive);
  hub.Reset();
}

void GameOverlay::SetScore(int score) {
  if (scoreText) scoreText->SetText(std::to_string(score));
}

// --- the call to tap -----------------------------------------------------------------------

void GameOverlay::BlinkTapToPlay() { BlinkTapString(TapToPlayText); }

void GameOverlay::BlinkTapToContinue() { BlinkTapString(TapToContinueText); }

void GameOverlay::BlinkTapString(const char* text) {
  if (tapToPlay) tapToPlay->SetText(text);
  StartRoutine(BlinkTapStringLoop(), BlinkTapStringRoutine);
}

Engine::Routine GameOverlay::BlinkTapStringLoop() {
  for (;;) {
    SetTapToPlayShown(true);
    co_await Engine::Seconds(tapToPlayShowTime);
    SetTapToPlayShown(false);
    co_await Engine::Seconds(tapToPlayHideTime);
  }
}

// Only the tap that sets the runner going ends the call; graded turns leave it alone.
void GameOverlay::StopTapStringBlink(const PlayerTurnArgs& turn) {
  if (turn.TapType() != TapType::Initial) return;
  StopRoutine(BlinkTapStringRoutine);
  SetTapToPlayShown(false);
}

void GameOverlay::SetTapToPlayShown(bool shown) {
  if (tapToPlay) tapToPlay->Object().SetActive(shown);
}

// --- the run's news ------------------------------------------------------------------------

void GameOverlay::OnHypermodeActivated() {
  if (notificationText) notificationText->ShowHypermodeText();
}

void GameOverlay::OnDangeroadCreated() {
  if (Engine::SceneObject* icon = dangeroadIcon.Get()) icon->SetActive(true);
  if (notificationText) notificationText->ShowDangeroadText();
}

void GameOverlay::OnRevive() {
  if (Engine::SceneObject* icon = dangeroadIcon.Get()) icon->SetActive(false);
  BlinkTapToContinue();
}
