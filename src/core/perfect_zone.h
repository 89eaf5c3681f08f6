#pragma once

#include "platform/scene/component.h"

// The marker on every corner that shows how close to its centre a tap must be to count as green.
// It lies flat on the corner's top face, its local x and y spanning the road plane, so under the
// corner's scale it covers a square of side 2 × the perfect-tap tolerance.
class PerfectZone : public Engine::Component {
 public:
  void UpdateScale();

  void OnEnable() override { UpdateScale(); }
};
