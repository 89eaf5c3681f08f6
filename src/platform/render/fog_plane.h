#pragma once

#include "platform/math/vec3.h"
#include "platform/scene/component.h"

namespace Engine {

// A layer of fog lying level at its object's height: surfaces below it fade into its colour the
// deeper they are, as if seen through it, so what sinks under the road dissolves. It costs the
// drawing a few operations per pixel rather than a see-through sheet over the whole screen. While
// it is hidden there is no such fog.
class FogPlane : public Component {
 public:
  Color FogColour{0.85f, 0.85f, 0.85f};
  // How far below the plane a surface takes its strongest fog, and how strong that is (0..1).
  float Depth = 5;
  float MaxStrength = 1;

  float Height() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Engine
