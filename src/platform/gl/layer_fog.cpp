/*
 * Reduces a fog plane to shader values, clamping strength so that 1.5 becomes 1.
 */
#include "platform/gl/layer_fog.h"

#include <algorithm>

#include "platform/render/fog_plane.h"

namespace Engine {

LayerFog LayerFogOf(const FogPlane* plane) {
  if (!plane) return {};
  return {plane->Height(), plane->Depth, std::clamp(plane->MaxStrength, 0.0f, 1.0f), plane->FogColour};
}

}  // namespace Engine
