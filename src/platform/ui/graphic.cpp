#include "platform/ui/graphic.h"

#include "platform/scene/world.h"
#include "platform/ui/ui_system.h"

namespace Engine {

UISystem& Graphic::System() const {
  if (!system) system = &GetWorld().System<UISystem>();
  return *system;
}

void Graphic::OnEnable() { System().MarkTreeChanged(); }
void Graphic::OnDisable() { System().MarkTreeChanged(); }

}  // namespace Engine
