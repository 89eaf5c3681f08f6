#pragma once

#include "platform/scene/component.h"

namespace Engine {

// Clips everything below its object to the object's rect: nothing outside it is drawn, and no tap
// outside it reaches what lies below (a window a picture is wiped into view through, a list that
// scrolls under its frame). The clip is axis-aligned on the screen: a turned mask clips to its
// bounds. Nested masks clip to where they overlap. The object's own graphic is not clipped.
class RectMask : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Engine
