#pragma once

#include "platform/math/vec3.h"

namespace Engine {

class Renderer;

// Where a Quad or FlatQuad renderer's corners lie in the world, in the order of the uv corners
// (0,0), (1,0), (1,1), (0,1), and the way its face looks. False for a box, a generated mesh or a
// quad scaled to nothing, which draw no quad.
struct QuadCorners {
  Vec3 corner[4];
  Vec3 normal;
};
bool WorldQuadCorners(const Renderer& renderer, QuadCorners& out);

}  // namespace Engine
