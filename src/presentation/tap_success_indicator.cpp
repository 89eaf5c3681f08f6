#include "presentation/tap_success_indicator.h"

#include <algorithm>
#include <string>

#include "core/piece_pool.h"
#include "platform/log.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/routines/waits.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/tween/tween.h"

namespace {

// How long the circle started `begin` seconds into the train fades: the full CircleLiveTime while
// that ends by OverallLiveMaxTime; later circles end about then, overshooting by a tenth of what
// the full time would have.
float FadeTimeFrom(float begin) {
  constexpr float Live = TapSuccessIndicator::CircleLiveTime, Overall = TapSuccessIndicator::OverallLiveMaxTime;
  if (begin + Live <= Overall) return Live;
  return (Overall - begin) + (begin + Live - Overall) / 10;
}

}  // namespace

Engine::Routine TapSuccessIndicator::Create(Engine::Ref<PiecePool> pool, Engine::Vec3 pos, Engine::Color color,
                                            int quantity) {
  if (!pool) {
    Engine::Log::Error("No tap success template to lay circles with");
    co_return;
  }
  for (int i = 0; i < quantity && pool; ++i) {
    Engine::SceneObject* circle = pool->Take(pos, 0);
    TapSuccessIndicator* indicator = circle ? circle->GetComponent<TapSuccessIndicator>() : nullptr;
    if (!indicator) {
      if (circle) {
        Engine::Log::Error("The tap success template \"" + pool->TemplateName() + "\" has no TapSuccessIndicator");
        circle->GetWorld().Destroy(*circle);
      }
      co_return;
    }
    indicator->pool = pool;
    indicator->Setup(FadeTimeFrom(float(i) * SpawnInterval), color);
    co_await Engine::Seconds(SpawnInterval);
  }
}

void TapSuccessIndicator::Go() {
  if (PiecePool* home = pool.Get())
    home->Give(Object());
  else
    GetWorld().Destroy(Object());
}

void TapSuccessIndicator::Awake() { spriteRenderer = Object().GetComponent<Engine::Renderer>(); }

void TapSuccessIndicator::Setup(float currentFadeTime, Engine::Color color) {
  Engine::Renderer* sprite = spriteRenderer.Get();
  if (sprite && fading)
    sprite->SetSharedMaterial(0, fading);  // the pool put the template's back
  else if (sprite)
    fading = sprite->OwnMaterial(0);
  Engine::Material* const material = fading.get();
  if (!(currentFadeTime >= 0) || !material) {
    Go();
    return;
  }
  // The hue alone: how strong the circle starts is its fade time's share of the longest.
  const float startAlpha = std::clamp(FullAlpha * currentFadeTime / CircleLiveTime, 0.0f, FullAlpha);
  material->color = color.WithAlpha(startAlpha);

  // Two tweens side by side, the circle going with the longer: the timeline of a sequence of the
  // two, without the sequence's cost at every frame of the half dozen a turn sets going. The fade
  // is never the longer, so neither outlives this use of the circle; the scale's tween is bound
  // to the circle's object, so it never calls back a circle destroyed.
  Engine::Tween::ScaleTo(GetTransform(), {FinalScale, FinalScale, 1}, CircleLiveTime, {.onComplete = [this] { Go(); }});
  // The material lives as long as the circle, and the fade, bound to the circle, no longer.
  Engine::Tween::To([material] { return material->color; }, [material](Engine::Color c) { material->color = c; },
                    color.WithAlpha(0), currentFadeTime, {.link = Object().Handle()});
}
