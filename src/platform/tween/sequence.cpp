/*
 * Passes the building calls made on a sequence handle to the manager that holds the timeline. Each
 * call first asks for the owner; a handle whose manager is gone changes nothing but still returns
 * itself, so a chain of calls runs through. The manager does the checking and the timing.
 */
#include "platform/tween/sequence.h"

#include "platform/tween/tween_manager.h"

namespace Engine {

SequenceHandle& SequenceHandle::Append(TweenHandle tween) {
  if (TweenManager* manager = TweenManager::Owner(*this))
    manager->AddTween(*this, tween, TweenManager::Placement::Append, 0);
  return *this;
}

SequenceHandle& SequenceHandle::Join(TweenHandle tween) {
  if (TweenManager* manager = TweenManager::Owner(*this))
    manager->AddTween(*this, tween, TweenManager::Placement::Join, 0);
  return *this;
}

SequenceHandle& SequenceHandle::Insert(float atTime, TweenHandle tween) {
  if (TweenManager* manager = TweenManager::Owner(*this))
    manager->AddTween(*this, tween, TweenManager::Placement::Insert, atTime);
  return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
  if (TweenManager* manager = TweenManager::Owner(*this)) manager->AddInterval(*this, seconds, false);
  return *this;
}

SequenceHandle& SequenceHandle::PrependInterval(float seconds) {
  if (TweenManager* manager = TweenManager::Owner(*this)) manager->AddInterval(*this, seconds, true);
  return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(Engine::Function<void()> callback) {
  // True places it at the current end, and the 0 is then not read.
  if (TweenManager* manager = TweenManager::Owner(*this)) manager->AddCallback(*this, std::move(callback), true, 0);
  return *this;
}

SequenceHandle& SequenceHandle::InsertCallback(float atTime, Engine::Function<void()> callback) {
  if (TweenManager* manager = TweenManager::Owner(*this))
    manager->AddCallback(*this, std::move(callback), false, atTime);
  return *this;
}

namespace Sequence {

SequenceHandle Create(TweenOptions options) {
  TweenManager* manager = TweenManager::ForCurrentWorld();
  // ForCurrentWorld has already logged the error when it returns null.
  return manager ? manager->CreateSequence(std::move(options)) : SequenceHandle();
}

}  // namespace Sequence
}  // namespace Engine
