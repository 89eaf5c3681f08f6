/*
 * Clamps a group's alpha and marks the UI tree changed when the group is enabled or disabled.
 */
#include "platform/ui/fade_group.h"

#include "platform/scene/world.h"
#include "platform/ui/ui_system.h"

namespace Engine {

void FadeGroup::SetAlpha(float value) {
  // NaN fails both comparisons and becomes 0.
  alpha = value >= 1 ? 1 : value > 0 ? value : 0;
}

void FadeGroup::OnEnable() { GetWorld().System<UISystem>().MarkTreeChanged(); }
void FadeGroup::OnDisable() { GetWorld().System<UISystem>().MarkTreeChanged(); }

}  // namespace Engine
