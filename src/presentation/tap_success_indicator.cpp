#include "presentation/tap_success_indicator.h"

#include <algorithm>
#include <string>

#include "core/game_assets.h"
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

Engine::Routine TapSuccessIndicator::Create(Engine::Vec3 pos, Engine::Color color, int quantity) {
  const GameAssets* assets = GameAssets::I();
  Engine::World* world = Engine::World::Current();
  if (!assets || !world || assets->TapSuccess.empty()) {
    Engine::Log::Error("No tap success template to lay circles with");
    co_return;
  }
  const std::string circleTemplate = assets->TapSuccess;
  for (int i = 0; i < quantity; ++i) {
    Engine::SceneObject* circle = world->Instantiate(circleTemplate, pos);
    TapSuccessIndicator* indicator = circle ? circle->GetComponent<TapSuccessIndicator>() : nullptr;
    if (!indicator) {
      if (circle) {
        Engine::Log::Error("The tap success template \"" + circleTemplate + "\" has no TapSuccessIndicator");
        world->Destroy(*circle);
      }
      co_return;
    }
    indicator->Setup(FadeTimeFrom(float(i) * SpawnInterval), color);
    co_await Engine::Seconds(SpawnInterval);
  }
}

void TapSuccessIndicator::Awake() { spriteRenderer = Object().GetComponent<Engine::Renderer>(); }

void TapSuccessIndicator::Setup(float currentFadeTime, Engine::Color color) {
  Engine::World& world = GetWorld();
  Engine::Renderer* sprite = spriteRenderer.Get();
  const Engine::MaterialPtr material = sprite ? sprite->OwnMaterial(0) : nullptr;
  if (!(currentFadeTime >= 0) || !material) {
    world.Destroy(Object());
    return;
  }
  // The hue alone: how strong the circle starts is its fade time's share of the longest.
  const float startAlpha = std::clamp(FullAlpha * currentFadeTime / CircleLiveTime, 0.0f, FullAlpha);
  material->color = color.WithAlpha(startAlpha);

  // Two tweens side by side, the circle going with the longer: the timeline of a sequence of the
  // two, without the sequence's cost at every frame of the half dozen a turn sets going.
  const Engine::ObjectHandle link = Object().Handle();
  Engine::Tween::ScaleTo(GetTransform(), {FinalScale, FinalScale, 1}, CircleLiveTime, {.onComplete = [link] {
                           if (Engine::SceneObject* done = link.Get()) done->GetWorld().Destroy(*done);
                         }});
  Engine::Tween::To([material] { return material->color; }, [material](Engine::Color c) { material->color = c; },
                    color.WithAlpha(0), currentFadeTime, {.link = link});
}
