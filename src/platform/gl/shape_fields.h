#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

// Distance fields of the interface's shapes, made in code. Unlike a glyph's, a shape's field
// spreads as deep as the shape goes, so one cell serves a soft edge (a shadow) or a ring of any
// width. Values are 0.5 (OnEdge / 255) on the outline and rise inward by ValuePerTexel; outside
// they fall at the same rate for the few texels of the margin.
struct ShapeField {
  static constexpr int Margin = 4;  // texels outside the outline, for the edge's outer half

  int side = 0;  // a square block, rows top first
  std::vector<std::uint8_t> values;
  float valuePerTexel = 0;  // of the 0..1 range a texture read gives
};

// A rounded square to be nine-sliced: its corner region is `extent` texels deep from each edge,
// its corners have `radius` texels (at most extent), and a two-texel strip runs down its middle
// both ways, which stretches to any length since along it only the distance across changes. The
// outline is Margin texels inside the block's sides.
ShapeField RoundedSquareField(int extent, float radius);
// A disc of `radius` texels in the middle of its block, Margin texels from its sides.
ShapeField DiscField(int radius);

}  // namespace Engine
