#pragma once

#include <cstdint>
#include <string>

#include "platform/events/event_list.h"
#include "platform/math/vec3.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace Engine {
class TextRenderer;
}
class PiecePool;

// How a popup moves and fades; designer data, set on the template.
struct ScorePopupMotion {
  float beforeDisappearTime = 0.3f;  // seconds before the fade starts
  float disappearTime = 0.5f;        // seconds the fade takes
  float moveYSpeed = 1;              // units per second upward
  float increaseScaleAmount = 0.5f;  // growth of the scale per second, on every axis
};

// A floating text at the runner: it rises and grows from the moment it appears, waits, fades,
// and hides once it has faded out. Each popup is independent of the score keeper that made it.
//
// Every graded turn shows one or two, so they are not made anew each time: a faded popup goes
// back into a pool on the asset registry's object (a scene object, so the pool goes with the
// scene) and the next popup is that one shown again, with the template's scale, colour and
// timing. Only when every popup is still on screen is another one made.
class ScorePopup final : public Engine::Component {
 public:
  // A popup from the asset registry's template, turned a quarter about the vertical for a right
  // corner's road so that it reads along the runner's new heading. Null, with an error logged,
  // when there is no registry or template.
  static ScorePopup* Create(Engine::Vec3 position, bool isRight, const std::string& text);
  // Raised by Create with each popup it shows, new or reused.
  static inline Engine::EventList<ScorePopup, const ScorePopup&> Shown;

  void SetMotion(const ScorePopupMotion& values) { templateMotion = motion = values; }
  Engine::TextRenderer* TextMesh() const { return textMesh.Get(); }

  void Awake() override;
  void OnEnable() override;
  void Update(float dt) override;

 private:
  ScorePopupMotion templateMotion;
  ScorePopupMotion motion;  // this showing's, counting down
  Engine::Ref<Engine::TextRenderer> textMesh;
  Engine::Color templateColor;
  Engine::Color textColor;
  std::uint64_t shownInFrame = 0;  // 0: shown between frames
  Engine::Ref<PiecePool> pool;  // where it goes back once faded; empty: it destroys itself

  // The pool the last popup came from, spared the search through the registry's components at
  // every turn; it reads as empty once its scene is gone.
  static inline Engine::Ref<PiecePool> lastPool;
};
