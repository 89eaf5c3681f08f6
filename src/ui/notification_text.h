#pragma once

#include "platform/math/vec2.h"
#include "platform/math/vec3.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace Engine {
class Label;
class RectTransform;
}  // namespace Engine

// The run's floating notice: it shows a word, drifts up and grows, stays opaque for a while, then
// fades and hides itself. A new notice starts over from where the first one began.
class NotificationText : public Engine::Component {
 public:
  static constexpr const char* DangeroadText = "dangeroad!";
  static constexpr const char* HypermodeText = "hypermode!";

  // Authored with the overlay.
  Engine::Ref<Engine::Label> textMesh;
  float beforeDisappearTime = 1;
  float disappearTime = 0.5f;
  float moveYSpeed = 0;           // canvas units per second
  float increaseScaleAmount = 0;  // added to the scale per second
  Engine::Color dangeroadStartColor;
  Engine::Color hypermodeStartColor;

  void ShowDangeroadText();
  void ShowHypermodeText();

  void Awake() override;
  void Update(float dt) override;

 private:
  void Activate(Engine::Color startColor, const char* text);
  void ResetState();
  // The label's colour, its shadow fading with it.
  void SetTextColour(Engine::Color colour);

  Engine::Ref<Engine::RectTransform> rect;
  float shadowAlpha = 0;  // the authored shadow's, at full opacity
  Engine::Color textColor;
  float currentBeforeDisappearTime = 0;
  Engine::Vec2 startPos;
  Engine::Vec3 startScale{1, 1, 1};
};
