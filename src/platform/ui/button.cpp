#include "platform/ui/button.h"

#include "platform/scene/guarded_call.h"
#include "platform/scene/world.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace Engine {

UISystem& Button::System() const {
  if (!system) system = &GetWorld().System<UISystem>();
  return *system;
}

void Button::SetInteractable(bool value) {
  interactable = value;
  if (!value && pressed) EndPress(false);
}

void Button::Press() {
  if (!Object().ActiveInHierarchy() || Object().IsDestroying() || !System().MayReact(*this)) return;
  BeginPress();
  EndPress(true);
}

void Button::BeginPress() {
  pressed = true;
  System().StopSpring(*this);
  ApplyLook(1);
}

void Button::EndPress(bool click) {
  pressed = false;
  releasedAt = GetWorld().Time();
  System().StartSpring(*this);
  if (!click) return;
  // A failing handler is logged like a failing Update: the frame, and the game, go on.
  GuardedCall("OnClick", Object(), [&] {
    Clicked();
    OnClick.Raise();
  });
}

bool Button::StepLook(double now) {
  const double t = (now - releasedAt) / static_cast<double>(SpringBackSeconds);
  if (t >= 1) {
    ApplyLook(0);
    return false;
  }
  // Eased out: quick at first, settling into place.
  const float left = 1 - static_cast<float>(t > 0 ? t : 0);
  ApplyLook(left * left * left);
  return true;
}

void Button::ApplyLook(float amount) {
  lookAmount = amount;
  if (RectTransform* rect = Object().GetComponent<RectTransform>())
    rect->SetLookScale(1 - (1 - PressedScale) * amount);
}

// A hidden button lets go and stands at rest when shown again; nothing clicks.
void Button::OnDisable() {
  pressed = false;
  System().StopSpring(*this);
  ApplyLook(0);
}

}  // namespace Engine
