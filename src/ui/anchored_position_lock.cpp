/*
 * Remembers the anchored position once in Awake and writes it back in every LateUpdate; without a
 * RectTransform it does nothing.
 */
#include "ui/anchored_position_lock.h"

#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"

void AnchoredPositionLock::Awake() {
  lockedRect = Object().GetComponent<Engine::RectTransform>();
  if (lockedRect) startPosition = lockedRect->AnchoredPosition();
}

void AnchoredPositionLock::LateUpdate(float /*dt*/) {
  if (lockedRect) lockedRect->SetAnchoredPosition(startPosition);
}
