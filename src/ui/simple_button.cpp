#include "ui/simple_button.h"

#include "core/event_manager.h"
#include "platform/log.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"

void SimpleButton::Awake() {
  button = Object().GetComponent<Engine::Button>();
  if (!button) Engine::Log::Error("The control \"" + Object().Name() + "\" has no button to press");
  hub = EventManager::Instance();
}

void SimpleButton::OnEnable() {
  if (button && hub) button->OnClick.Subscribe(hub.Get(), &EventManager::OnButtonClicked);
}

void SimpleButton::OnDisable() {
  if (button && hub) button->OnClick.Unsubscribe(hub.Get(), &EventManager::OnButtonClicked);
}
