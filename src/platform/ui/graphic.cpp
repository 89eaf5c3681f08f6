#include "platform/ui/graphic.h"

#include "platform/scene/world.h"
#include "platform/ui/ui_system.h"

namespace Engine {

UISystem& Graphic::System() const {
  if (!system) system = &GetWorld().System<UISystem>();
  return *system;
}

// A graphic added to an object already shown joins its tree at the next look; the interface is
// found here too, while the object wakes, which a screen woken hidden does before the frame that
// shows it.
void Graphic::Awake() {
  UISystem& ui = System();
  if (Object().ActiveInHierarchy()) ui.MarkTreeChanged();
}

}  // namespace Engine
