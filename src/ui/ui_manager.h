#pragma once

#include "core/run_screens.h"
#include "platform/scene/component.h"
#include "platform/scene/single_instance.h"

// The order of screens and popups. The screens arrive later; until then showing one does nothing.
class UIManager : public Engine::Component, public Engine::SingleInstance<UIManager>, public RunScreens {
 public:
  // The manager itself, not the interface it also provides.
  using Engine::SingleInstance<UIManager>::Instance;

  void ShowTutorialPopup() override {}
  void ShowQuestsPopup() override {}

  void Awake() override;
};
