#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/tween/tween_handle.h"

namespace Engine {
class Image;
}

// The badge of a beaten best score. Authored hidden; the first time it is shown it fades in from
// transparent black to its authored colour while it shrinks from a larger start to its authored
// size, and turns to its authored angle from a slight tilt.
class NewBestBadge : public Engine::Component {
 public:
  // Degrees it starts turned by.
  static constexpr float StartTilt = -12;

  // Authored with the badge.
  float appearTime = 0.35f;
  float initialScale = 1;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Engine::Ref<Engine::Image> image;
  Engine::TweenHandle appear;
};
