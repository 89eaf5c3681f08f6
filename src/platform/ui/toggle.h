#pragma once

#include "platform/events/event.h"
#include "platform/scene/object_handle.h"
#include "platform/ui/button.h"

namespace Engine {

class SceneObject;

// A button that holds an on/off state: a click flips it. An optional checkmark object is shown
// while on.
class Toggle : public Button {
 public:
  Event<bool> OnValueChanged;

  bool IsOn() const { return isOn; }
  // Raises OnValueChanged when the state changes.
  void SetIsOn(bool on);
  // Shows a stored state without telling anyone (a screen restoring a setting).
  void SetIsOnWithoutNotify(bool on);

  SceneObject* Checkmark() const { return checkmark.Get(); }
  void SetCheckmark(SceneObject* object);

  void Awake() override;

 protected:
  void Clicked() override { SetIsOn(!isOn); }

 private:
  void ShowCheckmark();

  bool isOn = false;
  ObjectHandle checkmark;
};

}  // namespace Engine
