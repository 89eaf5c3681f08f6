#include "platform/ui/rect_mask.h"

#include "platform/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace Engine {

// The rect carries the flag, so the layout finds a mask without looking for the component.
void RectMask::OnEnable() {
  RectTransform* rect = Object().GetComponent<RectTransform>();
  if (!rect) {
    Log::Error("RectMask on \"" + Object().Name() + "\" has no RectTransform: it clips nothing");
    return;
  }
  rect->clipsChildren = true;
  GetWorld().System<UISystem>().MarkTreeChanged();
}

void RectMask::OnDisable() {
  if (RectTransform* rect = Object().GetComponent<RectTransform>()) rect->clipsChildren = false;
  GetWorld().System<UISystem>().MarkTreeChanged();
}

}  // namespace Engine
