#include "ui/simple_button.h"

#include "core/event_manager.h"
#include "platform/log.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"

// The sound is bound once, for the control's life: binding it at every showing cost each popup's
// frame an allocation per control, and a hidden control takes no presses anyway. The hub is read
// at the press, so a control that outlives its hub stays quiet.
void SimpleButton::Awake() {
  button = Object().GetComponent<Engine::Button>();
  if (!button) Engine::Log::Error("The control \"" + Object().Name() + "\" has no button to press");
  hub = EventManager::Instance();
  if (button && hub)
    button->OnClick.Subscribe(Engine::HandlerKey::Tagged(this, 0), [this] {
      if (EventManager* events = hub.Get()) events->OnButtonClicked();
    });
}
