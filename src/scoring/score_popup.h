#pragma once

#include <string>

#include "platform/math/vec3.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace Engine {
class TextRenderer;
}

// How a popup moves and fades; designer data, set on the template.
struct ScorePopupMotion {
  float beforeDisappearTime = 0.3f;  // seconds before the fade starts
  float disappearTime = 0.5f;        // seconds the fade takes
  float moveYSpeed = 1;              // units per second upward
  float increaseScaleAmount = 0.5f;  // growth of the scale per second, on every axis
};

// A floating text at the runner: it rises and grows from the moment it appears, waits, fades,
// and removes its own object once it has faded out. Each popup is independent of the score
// keeper that made it.
class ScorePopup : public Engine::Component {
 public:
  // A popup from the asset registry's template, turned a quarter about the vertical for a right
  // corner's road so that it reads along the runner's new heading. Null, with an error logged,
  // when there is no registry or template.
  static ScorePopup* Create(Engine::Vec3 position, bool isRight, const std::string& text);

  void SetMotion(const ScorePopupMotion& values) { motion = values; }
  Engine::TextRenderer* TextMesh() const { return textMesh.Get(); }

  void Awake() override;
  void Update(float dt) override;

 private:
  ScorePopupMotion motion;
  Engine::Ref<Engine::TextRenderer> textMesh;
  Engine::Color textColor;
};
