#pragma once

#include "platform/scene/component.h"
#include "platform/scene/single_instance.h"

// The order of screens and popups. The screens arrive later; until then showing one does nothing.
// The operations are virtual for as long as there are no screens to look at, so a test can put in
// a manager that records which screen the session flow asked for.
class UIManager : public Engine::Component, public Engine::SingleInstance<UIManager> {
 public:
  virtual void ShowTutorialPopup() {}
  virtual void ShowQuestsPopup() {}

  void Awake() override { ClaimInstance(); }
};
