/*
 * Keeps an on/off state and its checkmark's visibility in step, announcing real changes.
 */
#include "platform/ui/toggle.h"

#include "platform/scene/scene_object.h"

namespace Engine {

void Toggle::SetIsOn(bool on) {
  if (on == isOn) return;
  // State and checkmark are updated before the event, so listeners already see the new value.
  SetIsOnWithoutNotify(on);
  OnValueChanged.Raise(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn = on;
  ShowCheckmark();
}

void Toggle::SetCheckmark(SceneObject* object) {
  checkmark = object ? object->Handle() : ObjectHandle();
  ShowCheckmark();
}

void Toggle::Awake() { ShowCheckmark(); }

void Toggle::ShowCheckmark() {
  if (SceneObject* mark = checkmark.Get()) mark->SetActive(isOn);
}

}  // namespace Engine
