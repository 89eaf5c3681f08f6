#pragma once

#include <type_traits>
#include <utility>

#include "platform/math/vec3.h"
#include "platform/tween/tween_handle.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tween_options.h"
#include "platform/tween/value_track.h"

namespace Engine {

class Transform;

// Tweens of the running world (see TweenManager for how time is counted).
namespace Tween {

// Moves a value from wherever the getter says when the tween starts (after its delay) to end.
// Works for any value with a Lerp(a, b, t): float, Vec3 and Color. Link the tween to the object
// the setter writes into (options.link) unless that object outlives every tween.
template <class Getter, class Setter>
TweenHandle To(Getter getter, Setter setter, Detail::TweenValueOf<Getter> end, float duration,
               TweenOptions options = {}) {
  using T = Detail::TweenValueOf<Getter>;
  static_assert(Detail::Interpolable<T>,
                "Tween::To moves values that have a Lerp(a, b, t), as float, Vec3 and Color do");
  static_assert(std::is_invocable_v<Setter&, T>, "the setter must accept the value the getter returns");
  TweenManager* manager = TweenManager::ForCurrentWorld();
  if (!manager) return {};
  return manager->CreateTween<Detail::TypedTrack<T, Getter, Setter>>(duration, std::move(options), std::move(getter),
                                                                     std::move(setter), std::move(end));
}

// Transform tweens; each is linked to the transform's object unless options name another link.
TweenHandle Move(Transform& transform, Vec3 end, float duration, TweenOptions options = {});
TweenHandle MoveLocal(Transform& transform, Vec3 end, float duration, TweenOptions options = {});
// Only the local y: a tween on x or z may run alongside.
TweenHandle MoveLocalY(Transform& transform, float end, float duration, TweenOptions options = {});
TweenHandle ScaleTo(Transform& transform, Vec3 end, float duration, TweenOptions options = {});

// Kills every tween and sequence of the running world (see TweenManager::KillAll).
void KillAll(bool complete = false);

}  // namespace Tween
}  // namespace Engine
