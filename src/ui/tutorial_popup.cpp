#include "ui/tutorial_popup.h"

#include "core/game_manager.h"
#include "core/player.h"
#include "core/player_turn_args.h"
#include "platform/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/tween/tween.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/toggle.h"

namespace {

// The tap point pulses from a faint white to its own colour and back.
constexpr Engine::Color TapPointFaint{1, 1, 1, 0.2f};
constexpr float TapPointPulseTime = 0.4f;
constexpr int TapPointPulses = 999;
constexpr Engine::Color PerfectShown{1, 1, 1, 1};
constexpr Engine::Color PerfectGone{1, 1, 1, 0};
// The hand comes down to the screen as it presses.
constexpr float HandPressedScale = 0.9f, HandRestScale = 1;
// Where a mask's upper anchor starts its wipe from: the mask's bottom edge.
constexpr Engine::Vec2 WipeStart{1, 0};

}  // namespace

void TutorialPopup::Start() {
  if (!HasEverything()) return;
  car->Object().GetComponent<Engine::RectTransform>()->SetAnchoredPosition(carStartPos);
  hand->SetAnchoredPosition(handMovePoints[0]);
  BuildTapPointSeq();
  BuildLoopedSeq();
  PlayIntro();
}

bool TutorialPopup::HasEverything() const {
  const bool complete = tapPoint && hand && car && car->Object().GetComponent<Engine::RectTransform>() && overlay &&
                        strokeMask && wayMask && perfectTap;
  if (!complete) Engine::Log::Error("TutorialPopup is missing a part of its screen: no demonstration plays");
  if (complete && handMovePoints.size() < HandPoints)
    Engine::Log::Error("TutorialPopup needs at least 3 hand move points: no demonstration plays");
  return complete && handMovePoints.size() >= HandPoints;
}

void TutorialPopup::BuildTapPointSeq() {
  const Engine::Color authored = tapPoint->GetColor();
  tapPoint->SetColor(TapPointFaint);
  tapPointSeq = Engine::Sequence::Create(
      {.loops = TapPointPulses, .loopType = Engine::LoopType::Yoyo, .autoPlay = false, .link = Object().Handle()});
  tapPointSeq.Append(Engine::Tween::ColourOf(*tapPoint, authored, TapPointPulseTime));
}

void TutorialPopup::BuildLoopedSeq() {
  // Restarting loops set every tween back to its start, so each loop begins with the car at its
  // start and the hand at rest at full size.
  loopedSeq = Engine::Sequence::Create({.loops = -1, .autoPlay = false, .link = Object().Handle()});
  Engine::RectTransform& carRect = *car->Object().GetComponent<Engine::RectTransform>();
  loopedSeq.AppendInterval(beforeCarMoveDelay);
  loopedSeq.Append(Engine::Tween::AnchoredPosition(carRect, firstTurnPos, carMoveTime));
  AppendCorner(carLeft);
  loopedSeq.Append(Engine::Tween::AnchoredPosition(carRect, secondTurnPos, carMoveTime));
  AppendCorner(carRight);
  loopedSeq.Append(Engine::Tween::AnchoredPosition(carRect, carEndPos, carMoveTime * 0.5f));
  loopedSeq.AppendInterval(endLoopDelay);
}

void TutorialPopup::AppendCorner(const CarSprite& turn) {
  loopedSeq.AppendCallback([this] { OnCarArrived(); });
  loopedSeq.AppendInterval(beforeHandBringDelay);
  AppendHandMove(1, handBringTime);
  loopedSeq.AppendInterval(handBeforePressDelay);
  AppendHandMove(2, handPressTime, HandPressedScale);
  loopedSeq.AppendCallback([this, &turn] {
    tapPointSeq.Pause();
    ShowCar(turn);
  });
  loopedSeq.AppendInterval(handPressedTime);
  loopedSeq.AppendCallback([this] { OnPressHeld(); });
  AppendHandMove(1, handPressTime, HandRestScale);
  loopedSeq.AppendInterval(handBeforePressDelay);
  AppendHandMove(0, handBringTime);
}

// With a scale, the hand scales to it over the same time, as it moves.
void TutorialPopup::AppendHandMove(int point, float seconds, float scale) {
  loopedSeq.Append(Engine::Tween::AnchoredPosition(*hand, handMovePoints[std::size_t(point)], seconds));
  if (scale > 0) loopedSeq.Join(Engine::Tween::ScaleTo(hand->GetTransform(), {scale, scale, 1}, seconds));
}

void TutorialPopup::OnCarArrived() {
  // A fade still running from the corner before would wipe the label out again.
  perfectTapFade.Kill();
  perfectTap->SetColor(PerfectShown);
  perfectTap->Object().SetActive(true);
  tapPoint->Object().SetActive(true);
  tapPointSeq.Restart();
}

// The loop goes on while the label fades.
void TutorialPopup::OnPressHeld() {
  tapPointSeq.Pause();
  tapPoint->Object().SetActive(false);
  Engine::Label* label = perfectTap.Get();
  perfectTapFade = Engine::Tween::ColourOf(*label, PerfectGone, perfectTapDisappearTime,
                                           {.onComplete = [label] { label->Object().SetActive(false); }});
}

void TutorialPopup::ShowCar(const CarSprite& look) {
  car->SetSprite(look.sprite);
  car->Object().GetComponent<Engine::RectTransform>()->SetRotation(look.rotation);
}

void TutorialPopup::PlayIntro() {
  const Engine::Color backdrop = overlay->GetColor();
  overlay->SetColor(backdrop.WithAlpha(0));
  const Engine::Vec2 strokeShown = strokeMask->AnchorMax(), wayShown = wayMask->AnchorMax();
  strokeMask->SetAnchorMax(WipeStart);
  wayMask->SetAnchorMax(WipeStart);

  Engine::SequenceHandle way = Engine::Sequence::Create({.link = Object().Handle()});
  way.AppendInterval(wayAppearDelay);
  way.Append(Engine::Tween::AnchorMax(*wayMask, wayShown, wayAppearTime));

  Engine::SequenceHandle intro = Engine::Sequence::Create({.link = Object().Handle()});
  intro.AppendInterval(initialDelay);
  intro.Append(Engine::Tween::ColourOf(*overlay, backdrop, overlayFadeTime));
  intro.AppendInterval(afterOverlayFadeWait);
  intro.Append(Engine::Tween::AnchorMax(*strokeMask, strokeShown, strokeAppearTime));
  intro.Join(way);
  intro.AppendCallback([this] { loopedSeq.Play(); });
}

void TutorialPopup::OnEnable() {
  Player::PlayerTurn.Subscribe(this, &TutorialPopup::OnPlayerTurn);
  if (coveredScreen) coveredScreen->SetAlpha(0);
}

void TutorialPopup::OnDisable() {
  Player::PlayerTurn.Unsubscribe(this, &TutorialPopup::OnPlayerTurn);
  if (coveredScreen) coveredScreen->SetAlpha(1);
}

// The tap that sets the runner off: the player has got it.
void TutorialPopup::OnPlayerTurn(const PlayerTurnArgs& args) {
  if (args.TapType() == TapType::Initial) Close();
}

void TutorialPopup::Close() {
  Engine::Tween::KillAll();
  if (toggle && toggle->IsOn()) GameManager::DontShowTutorial();
  Object().SetActive(false);
}
