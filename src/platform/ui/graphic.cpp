#include "platform/ui/graphic.h"

#include "platform/scene/world.h"
#include "platform/ui/ui_system.h"

namespace Engine {

UISystem& Graphic::System() const {
  if (!system) system = &GetWorld().System<UISystem>();
  return *system;
}

// Found while the object wakes, which a screen woken hidden does before the frame that shows it.
void Graphic::Awake() { System(); }

void Graphic::OnEnable() { System().MarkTreeChanged(); }
void Graphic::OnDisable() { System().MarkTreeChanged(); }

}  // namespace Engine
