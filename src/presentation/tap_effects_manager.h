#pragma once

#include <string>

#include "core/player_turn_args.h"
#include "platform/math/vec3.h"
#include "platform/routines/behaviour.h"
#include "platform/scene/ref.h"

class PiecePool;
namespace Engine {
class CameraShake;
}

// Answers every graded turn on screen in the grade's colour: a flash over the road ahead, a train
// of circles spreading from where the manager stands (it rides with the runner), and for a yellow
// or red turn a shake of the camera. It hears the runner's PlayerTurned, raised once a turn is
// carried out, so the flash covers the road as the cut left it. The flashes and circles come from
// pools on the manager's object: a turn that made them anew cost more than any other frame of a run.
class TapEffectsManager : public Engine::Behaviour {
 public:
  Engine::Color RedColor{1, 0.2695937f, 0.1367925f, 0.8f};
  Engine::Color GreenColor{0.2877358f, 1, 0.3547724f, 0.8f};
  Engine::Color YellowColor{1, 0.9566817f, 0.3254717f, 0.8f};

  static constexpr int CircleCount = 5;
  // The trains and flashes the pools are stocked for at the scene's start: two turns close
  // together. More are made if a run ever needs them.
  static constexpr int TrainsAtOnce = 2;
  // The jolt of a missed centre: felt, but over before the next corner.
  static constexpr float ShakeMagnitude = 0.5f;
  static constexpr float ShakeRoughness = 3;
  static constexpr float ShakeFadeInTime = 0.4f;
  static constexpr float ShakeFadeOutTime = 1.4f;

  // Shows nothing for the tap that starts the runner; a grade that is none of the four throws
  // std::out_of_range naming "TapType".
  void OnPlayerTurned(const PlayerTurnArgs& args);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // The shake on the camera being drawn, looked up at the first shake: the camera may be made
  // after the manager.
  Engine::CameraShake* Shake();
  // The pool of that template on the manager's object, found once: a scene's assets stay as they
  // are.
  PiecePool& PoolOf(Engine::Ref<PiecePool>& known, const std::string& templateName);

  Engine::Ref<Engine::CameraShake> cameraShake;
  Engine::Ref<PiecePool> highlights;
  Engine::Ref<PiecePool> circles;
};
