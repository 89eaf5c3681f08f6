/*
 * Fills square blocks with the signed distance from each texel's centre to a shape's outline,
 * coded as bytes. Both shapes size their block and let Blank set the rate per texel, then Value
 * codes each distance, positive inside.
 */
#include "platform/gl/shape_fields.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/text/sdf_atlas.h"

namespace Engine {

namespace {

// The deepest value a field reaches: the shape's middle, `depth` texels in.
ShapeField Blank(int side, int depth) {
  ShapeField field;
  field.side = side;
  field.values.assign(std::size_t(side) * std::size_t(side), 0);
  // Chosen so that `depth` texels inside the outline reach exactly 255; a depth of 0 counts as 1
  // to avoid dividing by zero.
  field.valuePerTexel = float(255 - SdfAtlas::OnEdge) / float(std::max(depth, 1)) / 255;
  return field;
}

std::uint8_t Value(float insideDistance, float valuePerTexel) {
  // Adding 0.5 rounds to nearest; clamping comes first because converting an out-of-range float to
  // a byte is undefined.
  return static_cast<std::uint8_t>(
      std::clamp(float(SdfAtlas::OnEdge) + insideDistance * valuePerTexel * 255 + 0.5f, 0.0f, 255.0f));
}

}  // namespace

// For extent 8 the side is 2 * (4 + 8) + 2 = 26, with the outline from 4 to 22.
ShapeField RoundedSquareField(int extent, float radius) {
  const int side = 2 * (ShapeField::Margin + extent) + 2;
  ShapeField field = Blank(side, extent);
  const float half = float(extent + 1), middle = float(side) * 0.5f;
  radius = std::clamp(radius, 0.0f, float(extent));
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      // Distance to a rounded box: out from its corners' centres, less the radius.
      const float qx = std::fabs(float(x) + 0.5f - middle) - (half - radius);
      const float qy = std::fabs(float(y) + 0.5f - middle) - (half - radius);
      const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f);
      field.values[std::size_t(y * side + x)] = Value(radius - outside, field.valuePerTexel);
    }
  return field;
}

ShapeField DiscField(int radius) {
  const int side = 2 * (ShapeField::Margin + radius);
  ShapeField field = Blank(side, radius);
  const float middle = float(side) * 0.5f;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const float distance = std::hypot(float(x) + 0.5f - middle, float(y) + 0.5f - middle);
      field.values[std::size_t(y * side + x)] = Value(float(radius) - distance, field.valuePerTexel);
    }
  return field;
}

}  // namespace Engine
