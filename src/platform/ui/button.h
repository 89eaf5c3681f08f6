#pragma once

#include "platform/events/event.h"
#include "platform/scene/component.h"

namespace Engine {

class UISystem;

// A control beside an Image (its target). Pressed while the pointer that went down on it is held;
// a release over the same button is a click, which raises OnClick's handlers in order. While
// pressed it shrinks a little and darkens at once (and the image shows its pressed sprite, if it
// has one); released, it springs back over a short time counted on the world's frame clock.
class Button : public Component {
 public:
  static constexpr float PressedScale = 0.94f;
  static constexpr float PressedDarkening = 0.1f;
  static constexpr float SpringBackSeconds = 0.12f;

  Event<> OnClick;

  bool Interactable() const { return interactable; }
  void SetInteractable(bool value);
  bool IsPressed() const { return pressed; }
  // Clicks as if tapped: the press look, then the handlers. Does nothing while the button is
  // hidden or not interactable (its own flag or a fade group's).
  void Press();

  // How far the press look is in: 1 held down, falling to 0 as it springs back.
  float LookAmount() const { return lookAmount; }

  void OnDisable() override;

 protected:
  // Runs on a click before OnClick is raised, so handlers see what the click did.
  virtual void Clicked() {}

 private:
  friend class UISystem;

  UISystem& System() const;
  void BeginPress();
  // Lets go; a click when the pointer came up over this button.
  void EndPress(bool click);
  // The spring back at the frame clock's time; false once it is over.
  bool StepLook(double now);
  void ApplyLook(float amount);

  bool interactable = true;
  bool pressed = false;
  float lookAmount = 0;
  double releasedAt = 0;
  mutable UISystem* system = nullptr;
};

}  // namespace Engine
