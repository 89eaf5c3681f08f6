#pragma once

#include <optional>
#include <string>
#include <utility>

#include "core/character_stats.h"
#include "core/corner_tile.h"
#include "core/player_turn_args.h"
#include "core/road_piece.h"
#include "platform/events/event_list.h"
#include "platform/function.h"
#include "platform/math/vec3.h"
#include "platform/physics/layer_mask.h"
#include "platform/render/animator.h"
#include "platform/routines/behaviour.h"
#include "platform/routines/routine_handle.h"
#include "platform/scene/ref.h"
#include "platform/scene/single_instance.h"

class EventManager;
namespace Engine {
class SceneObject;
struct RaycastHit;
}

// The runner. It stands on the first corner until the first tap, then runs straight along its
// heading; every accepted tap turns it by a right angle, and a tap on a corner is graded by how
// far past (or short of) the corner's centre line the runner was. It never rotates its own
// object: the model, the probe points and the trail are turned instead, so the body's box stays
// axis-aligned for the road's triggers.
class Player : public Engine::Behaviour, public Engine::SingleInstance<Player> {
 public:
  static constexpr int KillHash = Engine::Animator::StringToHash("Kill");
  static constexpr int TurnRightHash = Engine::Animator::StringToHash("TurnRight");
  static constexpr int TurnLeftHash = Engine::Animator::StringToHash("TurnLeft");
  static constexpr int IsRunningHash = Engine::Animator::StringToHash("IsRunning");
  static constexpr int ReviveHash = Engine::Animator::StringToHash("Revive");

  // Class-level, so listeners need no runner to subscribe; they outlive every scene, so a
  // scene-bound listener must unsubscribe when it is destroyed. Both receive the same record for
  // one tap: PlayerTurn before a yellow or red turn's cut, PlayerTurned after it.
  static inline Engine::EventList<Player, const PlayerTurnArgs&> PlayerTurn;
  static inline Engine::EventList<Player, const PlayerTurnArgs&> PlayerTurned;
  // Every tap the runner takes: the one that sets it off and every turn, graded or not, before
  // anything of the turn happens. Tapping again at these steps plays the run again.
  static inline Engine::EventList<Player> TapTaken;

  // The piece found under the runner at the last accepted tap.
  Engine::Ref<RoadPiece> CurrentRoadPiece;
  // A tap has been accepted since the runner last left a corner; further taps are ignored.
  bool TurnedOnCurrentLine = false;

  // Authored children. Points holds the five probes and turns with the runner, as does Trail.
  Engine::SceneObject* Points = nullptr;
  Engine::SceneObject* Trail = nullptr;
  Engine::SceneObject* FrontPoint = nullptr;
  Engine::SceneObject* MiddleUpPoint = nullptr;
  Engine::SceneObject* BackPoint = nullptr;
  Engine::SceneObject* RightPoint = nullptr;
  Engine::SceneObject* LeftPoint = nullptr;

  // Authored values.
  void SetStats(const CharacterStats& characterStats) { stats = characterStats; }
  void SetPrintHangover(bool print) { printHangover = print; }
  void SetWhatIsGround(Engine::LayerMask ground) { whatIsGround = ground; }
  // Names the template of the character the runner wears, when the runner is created.
  void SetCharacterModel(Engine::Function<std::string()> modelTemplate) { characterModel = std::move(modelTemplate); }

  float ActualCurrentSpeed() const { return actualCurrentSpeed; }
  float CurrentTargetSpeed() const { return currentTargetSpeed; }
  // +x or +z once running; zero before the first tap.
  Engine::Vec3 Dir() const { return dir; }
  bool IsDead() const { return isDead; }
  bool IsInitialTap() const { return isInitialTap; }
  // The next corner to take belongs to a right road, so the runner heads along +x.
  bool IsOnRightCorner() const { return isOnRightCorner; }
  // Where a revive puts the runner: the corner of the last graded turn, or of the start.
  CornerTile* LastSuccessTurnTile() const { return lastSuccessTurnTile.Get(); }
  Engine::Animator* PlayerAnimation() const { return playerAnimation.Get(); }

  void Awake() override;
  void Start() override;
  void Update(float dt) override;
  void OnDestroy() override;

 private:
  void OnPlayerTurn(const PlayerTurnArgs& args) const { PlayerTurn.Raise(args); }
  void OnPlayerTurned(const PlayerTurnArgs& args) const { PlayerTurned.Raise(args); }

  void Turn();
  void StartRunning(CornerTile* corner);
  void FaceAlong(bool alongX);
  Engine::Routine ChangeSpeed(float vStart, float vEnd, float duration, float delay = 0);
  void RestartSpeedChange(float vStart, float vEnd, float duration, float delay);
  void SetIsEnoughSpeed(bool enough) const;
  void IncreaseTargetSpeed();
  void ResetTargetSpeed();

  // The piece under the middle probe; with backHit, also what lies under the back probe.
  RoadPiece* GetCurrentRoadPiece(std::optional<Engine::RaycastHit>* backHit = nullptr);
  // The probe's hit is on the piece found at the tap.
  bool IsOnCurrentRoadPiece(const std::optional<Engine::RaycastHit>& hit) const;
  bool IsGrounded();
  bool CanFallToLeft();
  bool CanFallToRight();
  void Lean(float yawDegrees);
  void Kill();
  void CreatePlayer();
  void Revive();

  float actualCurrentSpeed = 0;
  float currentTargetSpeed = 0;
  CharacterStats stats;
  bool printHangover = false;
  Engine::LayerMask whatIsGround;
  Engine::Function<std::string()> characterModel;
  Engine::Ref<Engine::Animator> playerAnimation;
  Engine::Ref<CornerTile> lastSuccessTurnTile;
  float speedIncreaseStreak = 0;
  bool isInitialTap = true;
  bool isDead = false;
  Engine::Vec3 dir;
  bool isOnRightCorner = true;
  Engine::RoutineHandle changeSpeedRoutine;
  int fingerID = 0;
  Engine::Ref<EventManager> hub;  // where Revive is subscribed
};
