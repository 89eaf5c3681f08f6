#pragma once

#include "platform/physics/layer_mask.h"

// The physics layers of the game's scene objects. Everything not named here stays on Default.
namespace PhysicsLayers {

inline constexpr int Default = 0;
// Every piece the runner can stand on: straight tiles, corners and the corners' fillers. Their
// solid boxes answer the runner's ground rays; their trigger boxes drive the road's housekeeping.
inline constexpr int Road = 8;
// The runner's own body, the one trigger body of the scene.
inline constexpr int Runner = 9;

// What the runner's middle ray looks for under it.
inline constexpr Engine::LayerMask Ground = Engine::LayerMask::Of({Road});

}  // namespace PhysicsLayers
