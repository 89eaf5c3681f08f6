#include "core/player.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "core/event_manager.h"
#include "core/game_manager.h"
#include "core/road_splitter.h"
#include "core/runner_speed_listener.h"
#include "core/tile_manager.h"
#include "platform/decimal.h"
#include "platform/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/routines/waits.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace {

constexpr float MiddleProbeLength = 100;
// Yaws of the model and the probes for each heading; the trail is authored along its local z.
constexpr float AlongXYaw = 0;
constexpr float AlongZYaw = -90;
constexpr float TrailAlongXYaw = 90;
constexpr float TrailAlongZYaw = 0;
constexpr float FallLean = 45;

// The fewest digits that read back as the same float, the way the hangover reads in a log.
std::string ShortestText(float value) {
  std::string text;
  for (int digits = 1; digits <= 9; ++digits) {
    text = Engine::Decimal::FormatGeneral(value, digits);
    if (Engine::Decimal::ReadFloat(text) == value) break;
  }
  return text;
}

void SetYaw(Engine::SceneObject* object, float yaw) {
  if (object) object->GetTransform().SetYaw(yaw);
}

}  // namespace

void Player::Awake() {
  if (!ClaimInstance()) return;
  hub = EventManager::Instance();
  if (hub) hub->Revive.Subscribe(this, &Player::Revive);
}

void Player::OnDestroy() {
  if (hub) hub->Revive.Unsubscribe(this, &Player::Revive);
  hub.Reset();
}

void Player::Start() {
  currentTargetSpeed = stats.BaseSpeed();
  CreatePlayer();
}

// --- the frame step ------------------------------------------------------------------------

void Player::Update(float dt) {
  if (isDead) return;

  const Engine::Input& input = GetWorld().GetInput();
  if (input.PointerWentDown() && !input.IsPointerOverUI(fingerID) && GameManager::FirstSessionStarted() &&
      !TurnedOnCurrentLine)
    Turn();

  if (isInitialTap) return;
  Engine::Transform& transform = GetTransform();
  transform.SetPosition(transform.Position() + dir * actualCurrentSpeed * dt);

  if (!IsGrounded()) {
    Kill();
  } else if (CanFallToLeft()) {
    Lean(-FallLean);
    Kill();
  } else if (CanFallToRight()) {
    Lean(FallLean);
    Kill();
  }
}

// --- turning -------------------------------------------------------------------------------

void Player::Turn() {
  TapTaken.Raise();
  TurnedOnCurrentLine = true;
  // The tap that sets the runner off needs no back probe.
  std::optional<Engine::RaycastHit> backHit;
  CurrentRoadPiece = GetCurrentRoadPiece(isInitialTap ? nullptr : &backHit);
  CornerTile* corner = CornerTile::Of(CurrentRoadPiece.Get());

  if (isInitialTap) {
    StartRunning(corner);
    return;
  }

  // Only with the middle and the back over the same corner has the runner really reached it.
  const bool isGraded = corner && IsOnCurrentRoadPiece(backHit);
  if (isGraded) lastSuccessTurnTile = corner;

  // Turning is what a tap does; an ungraded one just sends the runner off the road.
  const bool wasAlongX = dir == Engine::Vec3::Right();
  dir = wasAlongX ? Engine::Vec3::Forward() : Engine::Vec3::Right();
  FaceAlong(!wasAlongX);
  if (Engine::Animator* animator = playerAnimation.Get()) {
    animator->ResetTrigger(wasAlongX ? TurnRightHash : TurnLeftHash);
    animator->SetTrigger(wasAlongX ? TurnLeftHash : TurnRightHash);
  }
  if (!isGraded) return;

  if (TileManager* tiles = TileManager::I()) tiles->IncreaseCurrentRoadId();

  // Positive puts the runner right of the centre line of the road it now enters.
  const Engine::Vec3 position = GetTransform().Position();
  const Engine::Vec3 cornerPosition = corner->GetTransform().Position();
  const float hangover = isOnRightCorner ? position.x - cornerPosition.x : cornerPosition.z - position.z;

  RoadSplitter* splitter = RoadSplitter::Instance();
  const double tolerance = splitter ? splitter->PerfectTapTolerance() : 0.0;
  const double size = std::abs(static_cast<double>(hangover));
  if (size < tolerance) {
    IncreaseTargetSpeed();
    const PlayerTurnArgs args(TapType::Green, isOnRightCorner, position);
    OnPlayerTurn(args);
    OnPlayerTurned(args);
  } else {
    ResetTargetSpeed();
    const PlayerTurnArgs args(size < 2 * tolerance ? TapType::Yellow : TapType::Red, isOnRightCorner, position);
    OnPlayerTurn(args);
    if (splitter) splitter->SplitRoads(hangover);
    OnPlayerTurned(args);
  }

  // Every graded turn halts the runner and ramps it back up, green ones included.
  actualCurrentSpeed = 0;
  isOnRightCorner = !isOnRightCorner;
  RestartSpeedChange(0, currentTargetSpeed, stats.SpeedRecoveryTime(), stats.BeforeSpeedRecoveryDelay());

  if (printHangover) Engine::Log::Info("Hangover =" + ShortestText(hangover));
}

// The heading comes from the corner's own road, so a revived runner sets off the way it came.
void Player::StartRunning(CornerTile* corner) {
  lastSuccessTurnTile = corner;
  const bool alongX = corner ? corner->IsInLeftRoad : isOnRightCorner;
  dir = alongX ? Engine::Vec3::Right() : Engine::Vec3::Forward();
  if (Engine::Animator* animator = playerAnimation.Get()) animator->SetBool(IsRunningHash, true);
  actualCurrentSpeed = stats.BaseSpeed();
  RestartSpeedChange(stats.BaseSpeed(), stats.BaseSpeed(), 0, 0);
  isInitialTap = false;

  const PlayerTurnArgs args(TapType::Initial, isOnRightCorner, GetTransform().Position());
  OnPlayerTurn(args);
  OnPlayerTurned(args);
}

// World yaws: the runner's own object is never turned, but a parent above it could be.
void Player::FaceAlong(bool alongX) {
  Engine::SceneObject* model = playerAnimation ? &playerAnimation->Object() : nullptr;
  SetYaw(model, alongX ? AlongXYaw : AlongZYaw);
  SetYaw(Points, alongX ? AlongXYaw : AlongZYaw);
  SetYaw(Trail, alongX ? TrailAlongXYaw : TrailAlongZYaw);
}

// --- speed ---------------------------------------------------------------------------------

void Player::RestartSpeedChange(float vStart, float vEnd, float duration, float delay) {
  StopRoutine(changeSpeedRoutine);
  changeSpeedRoutine = StartRoutine(ChangeSpeed(vStart, vEnd, duration, delay), "ChangeSpeed");
}

// Never ends by itself: after the ramp the runner keeps speeding up until the next graded turn
// or a fall stops it.
Engine::Routine Player::ChangeSpeed(float vStart, float vEnd, float duration, float delay) {
  SetIsEnoughSpeed(false);
  co_await Engine::Seconds(delay);
  float elapsed = 0;
  while (elapsed < duration) {
    actualCurrentSpeed = vStart + (vEnd - vStart) * (elapsed / duration);
    elapsed += GetWorld().DeltaTime();
    co_await Engine::NextFrame();
  }
  actualCurrentSpeed = vEnd;
  SetIsEnoughSpeed(true);
  co_await Engine::NextFrame();
  for (;;) {
    actualCurrentSpeed += stats.BaseAcceleration() * GetWorld().DeltaTime();
    co_await Engine::NextFrame();
  }
}

void Player::SetIsEnoughSpeed(bool enough) const {
  if (RunnerSpeedListener* listener = RunnerSpeedListener::Instance()) listener->SetIsEnoughSpeed(enough);
}

void Player::IncreaseTargetSpeed() {
  speedIncreaseStreak = std::fmin(speedIncreaseStreak + 1, stats.MaxSpeedIncreaseStreak());
  currentTargetSpeed = stats.BaseSpeed() + stats.SpeedIncreaseForTap() * speedIncreaseStreak;
}

void Player::ResetTargetSpeed() {
  speedIncreaseStreak = 0;
  currentTargetSpeed = stats.BaseSpeed();
}

// --- probes --------------------------------------------------------------------------------

namespace {

// Unlimited and against every layer unless asked otherwise.
Engine::DownRay RayFrom(const Engine::SceneObject& point, float length = std::numeric_limits<float>::infinity(),
                        Engine::LayerMask mask = Engine::LayerMask::All()) {
  return {point.GetTransform().Position(), length, mask};
}

std::optional<Engine::RaycastHit> CastDown(Engine::World& world, const Engine::SceneObject* point,
                                           float length = std::numeric_limits<float>::infinity(),
                                           Engine::LayerMask mask = Engine::LayerMask::All()) {
  if (!point) return std::nullopt;
  return world.System<Engine::Physics>().RaycastDown(point->GetTransform().Position(), length, mask);
}

RoadPiece* PieceOf(const Engine::RaycastHit& hit) { return hit.collider->Object().GetComponent<RoadPiece>(); }

}  // namespace

// The middle and the back probe in one pass when both are asked for: nothing moves between them.
RoadPiece* Player::GetCurrentRoadPiece(std::optional<Engine::RaycastHit>* backHit) {
  std::optional<Engine::RaycastHit> hits[2];
  if (backHit && MiddleUpPoint && BackPoint) {
    const Engine::DownRay rays[2] = {RayFrom(*MiddleUpPoint, MiddleProbeLength, whatIsGround), RayFrom(*BackPoint)};
    GetWorld().System<Engine::Physics>().RaycastDown(rays, hits);
  } else {
    hits[0] = CastDown(GetWorld(), MiddleUpPoint, MiddleProbeLength, whatIsGround);
    if (backHit) hits[1] = CastDown(GetWorld(), BackPoint);
  }
  if (backHit) *backHit = hits[1];
  const std::optional<Engine::RaycastHit>& hit = hits[0];
  if (!hit) {
    Engine::Log::Error("Did not hit Road");
    return nullptr;
  }
  RoadPiece* piece = PieceOf(*hit);
  if (!piece && Engine::IsDevelopmentBuild()) Engine::Log::Error("Current currentRoadPiece is null");
  return piece;
}

bool Player::IsOnCurrentRoadPiece(const std::optional<Engine::RaycastHit>& hit) const {
  return hit && CurrentRoadPiece && PieceOf(*hit) == CurrentRoadPiece.Get();
}

bool Player::IsGrounded() { return CastDown(GetWorld(), FrontPoint).has_value(); }

bool Player::CanFallToLeft() { return !CastDown(GetWorld(), LeftPoint); }

bool Player::CanFallToRight() { return !CastDown(GetWorld(), RightPoint); }

// --- falling and coming back ---------------------------------------------------------------

void Player::Lean(float yawDegrees) {
  if (!playerAnimation) return;
  Engine::Transform& model = playerAnimation->Object().GetTransform();
  model.SetLocalYaw(model.LocalYaw() + yawDegrees);
}

void Player::Kill() {
  isDead = true;
  if (Engine::Animator* animator = playerAnimation.Get()) animator->SetTrigger(KillHash);
  StopRoutine(changeSpeedRoutine);
  if (GameManager* game = GameManager::Instance()) game->PlayerLose();
}

void Player::Revive() {
  CornerTile* corner = lastSuccessTurnTile.Get();
  if (corner) {
    const Engine::Vec3 cornerPosition = corner->GetTransform().Position();
    Engine::Transform& transform = GetTransform();
    transform.SetPosition({cornerPosition.x, transform.Position().y, cornerPosition.z});
    FaceAlong(corner->IsInLeftRoad);
  } else {
    Engine::Log::Error("Player has no corner to revive on");
  }
  if (Engine::Animator* animator = playerAnimation.Get()) {
    animator->SetTrigger(ReviveHash);
    animator->SetBool(IsRunningHash, false);
  }

  // The heading and the kind of the next corner stay: the next tap starts the runner along the
  // corner's own road, towards a corner of the kind it expects.
  // The fall stopped it already, unless the revive came to a runner still running: it must stand.
  StopRoutine(changeSpeedRoutine);
  TurnedOnCurrentLine = false;
  isInitialTap = true;
  isDead = false;
  actualCurrentSpeed = 0;
  speedIncreaseStreak = 0;
  currentTargetSpeed = stats.BaseSpeed();
}

void Player::CreatePlayer() {
  if (!characterModel) return;
  const std::string modelTemplate = characterModel();
  Engine::SceneObject* model = GetWorld().Instantiate(modelTemplate, GetTransform().Position(), 0, &GetTransform());
  playerAnimation = model ? model->GetComponentInChildren<Engine::Animator>() : nullptr;
  if (model && !playerAnimation)
    Engine::Log::Error("The character model \"" + modelTemplate + "\" has no Animator");
}
