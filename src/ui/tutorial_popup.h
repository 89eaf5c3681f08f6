#pragma once

#include <vector>

#include "platform/math/vec2.h"
#include "platform/math/vec3.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/tween/sequence.h"
#include "platform/ui/sprite_atlas.h"

namespace Engine {
class FadeGroup;
class Image;
class Label;
class RectTransform;
class Toggle;
}  // namespace Engine

class PlayerTurnArgs;

// A look of the demonstration's car. The interface's sprites are shapes, which have no facing of
// their own, so a look is a shape and the turn it is drawn at.
struct CarSprite {
  Engine::SpriteId sprite;
  float rotation = 0;  // degrees, counter-clockwise
};

// Teaches the one-touch control with a looping demonstration made of tweens only: the car drives
// up a drawn road, the hand taps as it reaches each corner, the car turns and "PERFECT" shows and
// fades. Shown by the screen flow at the start of a run while the tutorial is due; one per scene,
// authored hidden. Only its toggle and close control take taps: a tap anywhere else goes to the
// road, as the demonstration shows, and the run it starts closes the screen as the close control
// does.
class TutorialPopup : public Engine::Component {
 public:
  // Authored with the screen (seconds and anchored positions in canvas units).
  float initialDelay = 0;
  float overlayFadeTime = 0;
  float afterOverlayFadeWait = 0;
  float strokeAppearTime = 0;
  float wayAppearTime = 0;
  float wayAppearDelay = 0;
  float beforeCarMoveDelay = 0;
  float carMoveTime = 0;
  float beforeHandBringDelay = 0;
  float handBringTime = 0;
  float handBeforePressDelay = 0;
  float handPressTime = 0;
  float handPressedTime = 0;
  float perfectTapDisappearTime = 0;
  float endLoopDelay = 0;
  Engine::Vec2 carStartPos;
  Engine::Vec2 firstTurnPos;
  Engine::Vec2 secondTurnPos;
  Engine::Vec2 carEndPos;
  Engine::Ref<Engine::Image> tapPoint;
  Engine::Ref<Engine::RectTransform> hand;
  // [0] resting, [1] ready above the tap point, [2] pressing.
  std::vector<Engine::Vec2> handMovePoints;
  Engine::Ref<Engine::Image> car;
  CarSprite carRight;
  CarSprite carLeft;
  Engine::Ref<Engine::Image> overlay;
  Engine::Ref<Engine::RectTransform> strokeMask;
  Engine::Ref<Engine::RectTransform> wayMask;
  Engine::Ref<Engine::Label> perfectTap;
  Engine::Ref<Engine::Toggle> toggle;

  // The run's overlay under the screen: its score and its call to tap would show through the
  // backdrop, so it is faded out while the screen shows.
  Engine::Ref<Engine::FadeGroup> coveredScreen;

  // Both built before the first frame and kept for the screen's lifetime.
  Engine::SequenceHandle tapPointSeq;
  Engine::SequenceHandle loopedSeq;

  // The close control's action: stops every tween of the game, stores the opt-out when the toggle
  // is on, and hides the screen.
  void Close();

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  static constexpr int HandPoints = 3;

  void OnPlayerTurn(const PlayerTurnArgs& args);
  bool HasEverything() const;
  void BuildTapPointSeq();
  void BuildLoopedSeq();
  void PlayIntro();
  // The loop at a corner the car has just reached: the label and the tap point show, the hand
  // comes, presses as the car turns to `turn`, lets go and goes back.
  void AppendCorner(const CarSprite& turn);
  void AppendHandMove(int point, float seconds, float scale = 0);
  void OnCarArrived();
  void OnPressHeld();
  void ShowCar(const CarSprite& look);

  Engine::TweenHandle perfectTapFade;
};
