#pragma once

#include "platform/math/vec2.h"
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

// One piece of a quad as it is drawn: corners in the order above, and the part of the texture it
// shows, from uvMin at corner 0 to uvMax at corner 2.
struct QuadPiece {
  Vec3 corner[4];
  Vec2 uvMin, uvMax;
};
// The pieces the quad is drawn as: itself with the whole texture, or up to nine when its renderer
// is sliced (a band that comes to nothing is left out). Returns how many it wrote.
int QuadPieces(const Renderer& renderer, const QuadCorners& quad, QuadPiece (&out)[9]);

}  // namespace Engine
