#include "scoring/hypermode.h"

#include "core/event_manager.h"
#include "platform/scene/scene_object.h"

void Hypermode::Awake() {
  if (!ClaimInstance()) return;
  Engine::Provided<RunnerSpeedListener>::Provide(*this, *this);
  hub = EventManager::Instance();
  if (hub) hub->PlayerLosing.Subscribe(this, &Hypermode::OnPlayerLosing);
}

void Hypermode::OnDestroy() {
  if (hub) hub->PlayerLosing.Unsubscribe(this, &Hypermode::OnPlayerLosing);
  hub.Reset();
}

void Hypermode::SetTrailParticles(Engine::SceneObject* trail) {
  trailParticles = trail ? trail->Handle() : Engine::ObjectHandle();
  if (!isHypermodeActive) DeactivateTrail();
}

void Hypermode::SetIsEnoughStreak(bool enough) {
  isEnoughStreak = enough;
  CheckHypermodeState();
}

void Hypermode::SetIsEnoughSpeed(bool enough) {
  isEnoughSpeed = enough;
  CheckHypermodeState();
}

void Hypermode::ActivateTrail() {
  if (Engine::SceneObject* trail = trailParticles.Get()) trail->SetActive(true);
}

void Hypermode::DeactivateTrail() {
  if (Engine::SceneObject* trail = trailParticles.Get()) trail->SetActive(false);
}

void Hypermode::CheckHypermodeState() {
  if (isEnoughStreak && !isHypermodeActive) {
    ActivateTrail();
    isHypermodeActive = true;
    HypermodeActivated.Raise();
  } else if (!isEnoughStreak && isHypermodeActive) {
    DeactivateTrail();
    isHypermodeActive = false;
  }
}

// Off at once and quietly: the fall is announced by the loss itself. The speed flag goes too, as
// the fallen runner's speed routine has stopped and will set it again when the runner restarts.
void Hypermode::OnPlayerLosing(const EventArgs::PlayerLosingArgs&) {
  isEnoughSpeed = false;
  isEnoughStreak = false;
  isHypermodeActive = false;
  DeactivateTrail();
}
