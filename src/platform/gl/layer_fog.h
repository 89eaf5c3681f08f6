#pragma once

#include "platform/math/vec3.h"

namespace Engine {

class FogPlane;

// What the lit surfaces' shader takes from the shown fog plane: no fog at all without one.
struct LayerFog {
  float height = 0;
  float depth = 1;
  float strength = 0;
  Color colour;
};

LayerFog LayerFogOf(const FogPlane* plane);

}  // namespace Engine
