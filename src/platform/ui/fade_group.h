#pragma once

#include "platform/scene/component.h"

namespace Engine {

// Fades a whole subtree at once (popups, breathing prompts): its alpha multiplies every graphic's
// below, nested groups multiplying again. It can also let taps pass through the subtree, or keep
// its buttons from reacting while they still catch taps.
class FadeGroup : public Component {
 public:
  float Alpha() const { return alpha; }
  void SetAlpha(float value);
  // Off: nothing in the subtree is hit; taps reach what lies below.
  bool BlocksRaycasts() const { return blocksRaycasts; }
  void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }
  // Off: the subtree's buttons and toggles neither press nor click.
  bool Interactable() const { return interactable; }
  void SetInteractable(bool value) { interactable = value; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  float alpha = 1;
  bool blocksRaycasts = true;
  bool interactable = true;
};

}  // namespace Engine
