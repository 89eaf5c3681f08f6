#pragma once

#include "platform/math/vec2.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace Engine {
class RectTransform;
}

// Pins an element to where it was authored: whatever a layout or a tween moved it to during a
// frame, it is back in place before the frame is drawn.
class AnchoredPositionLock : public Engine::Component {
 public:
  void Awake() override;
  void LateUpdate(float dt) override;

 private:
  Engine::Ref<Engine::RectTransform> lockedRect;
  Engine::Vec2 startPosition;
};
