/*
 * Builds the ready-made transform tweens on top of To by supplying a getter and a setter for one
 * property. LinkedTo ties each tween to an object, which lets the manager kill it when that object
 * is destroyed.
 */
#include "platform/tween/tween.h"

#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace Engine::Tween {

namespace {

TweenOptions LinkedTo(Transform& transform, TweenOptions options) {
  // A link named by the caller wins; then that object, not the transform's, decides when the tween
  // is killed.
  if (options.link == ObjectHandle()) options.link = transform.Object().Handle();
  return options;
}

}  // namespace

TweenHandle Move(Transform& transform, Vec3 end, float duration, TweenOptions options) {
  Transform* t = &transform;
  return To([t] { return t->Position(); }, [t](Vec3 p) { t->SetPosition(p); }, end, duration,
            LinkedTo(transform, std::move(options)));
}

TweenHandle MoveLocal(Transform& transform, Vec3 end, float duration, TweenOptions options) {
  Transform* t = &transform;
  return To([t] { return t->LocalPosition(); }, [t](Vec3 p) { t->SetLocalPosition(p); }, end, duration,
            LinkedTo(transform, std::move(options)));
}

TweenHandle MoveLocalY(Transform& transform, float end, float duration, TweenOptions options) {
  Transform* t = &transform;
  return To([t] { return t->LocalPosition().y; },
            [t](float y) {
              // Read afresh on each write, so x and z keep what other code has set since the last
              // frame.
              Vec3 p = t->LocalPosition();
              p.y = y;
              t->SetLocalPosition(p);
            },
            end, duration, LinkedTo(transform, std::move(options)));
}

TweenHandle ScaleTo(Transform& transform, Vec3 end, float duration, TweenOptions options) {
  Transform* t = &transform;
  return To([t] { return t->LocalScale(); }, [t](Vec3 s) { t->SetLocalScale(s); }, end, duration,
            LinkedTo(transform, std::move(options)));
}

void KillAll(bool complete) {
  // Current logs nothing when no manager exists, since then there is nothing to kill.
  if (TweenManager* manager = TweenManager::Current()) manager->KillAll(complete);
}

}  // namespace Engine::Tween
