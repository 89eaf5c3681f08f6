#include "platform/text/outline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>

#include "platform/text/sdf_atlas.h"

namespace {

using Engine::DistanceField;
using Engine::Outline;
using Engine::SdfAtlas;
using Engine::Vec2;

// The value at the texel whose centre is (x + 0.5, y + 0.5) in the outline's own texels.
int ValueAt(const DistanceField& field, int x, int y) {
  const int column = x - field.left, row = y - field.top;
  if (column < 0 || row < 0 || column >= field.width || row >= field.height) return -1;
  return field.values[std::size_t(row * field.width + column)];
}

int Expected(float signedDistance) {
  return int(std::clamp(float(SdfAtlas::OnEdge) + signedDistance * SdfAtlas::ValuePerTexel * 255 + 0.5f, 0.0f, 255.0f));
}

void Square(Outline& outline, float left, float top, float side, bool clockwise) {
  outline.MoveTo({left, top});
  if (clockwise) {
    outline.LineTo({left + side, top});
    outline.LineTo({left + side, top + side});
    outline.LineTo({left, top + side});
  } else {
    outline.LineTo({left, top + side});
    outline.LineTo({left + side, top + side});
    outline.LineTo({left + side, top});
  }
}

// Distances are true to the texel near the outline, saturate beyond the spread, and the field
// reaches the spread past the outline on every side.
TEST(OutlineTest, ASquaresFieldMeasuresDistanceToItsEdges) {
  Outline outline;
  Square(outline, 10, 20, 30, true);
  const DistanceField field = outline.Field();
  EXPECT_EQ(field.left, 10 - SdfAtlas::Spread);
  EXPECT_EQ(field.top, 20 - SdfAtlas::Spread);
  EXPECT_EQ(field.width, 30 + 2 * SdfAtlas::Spread);
  EXPECT_EQ(field.height, 30 + 2 * SdfAtlas::Spread);
  EXPECT_EQ(ValueAt(field, 25, 35), 255) << "deep inside";
  EXPECT_EQ(ValueAt(field, field.left, field.top), 0) << "the corner of the block, far outside";
  EXPECT_EQ(ValueAt(field, 12, 35), Expected(2.5f)) << "2.5 texels in from the left edge";
  EXPECT_EQ(ValueAt(field, 25, 17), Expected(-2.5f)) << "2.5 texels above the top edge";
  EXPECT_EQ(ValueAt(field, 41, 52), Expected(-std::sqrt(1.5f * 1.5f + 2.5f * 2.5f))) << "off the corner";
}

// Contours wound the same way add up (the non-zero rule) and an edge buried inside the shape is no
// outline; wound against each other they cut a hole. A round shape drawn with quadratic or with
// cubic curves gives the field of the circle.
TEST(OutlineTest, WindingDecidesInsideAndCurvesOfEitherKindAgree) {
  Outline overlapping;
  Square(overlapping, 0, 0, 20, true);
  Square(overlapping, 5, 5, 10, true);
  EXPECT_EQ(ValueAt(overlapping.Field(), 10, 10), 255);

  Outline ring;
  Square(ring, 0, 0, 20, true);
  Square(ring, 5, 5, 10, false);
  EXPECT_EQ(ValueAt(ring.Field(), 10, 10), Expected(-4.5f)) << "in the hole, 4.5 texels from its edges";
  EXPECT_EQ(ValueAt(ring.Field(), 2, 10), Expected(2.5f)) << "in the ring's wall, 2.5 texels from either side";

  // A circle of radius 12 about (0, 0) as four quarter arcs, quadratic and cubic.
  const float r = 12;
  const Vec2 ends[5] = {{r, 0}, {0, r}, {-r, 0}, {0, -r}, {r, 0}};
  Outline quadratic, cubic;
  quadratic.MoveTo(ends[0]);
  cubic.MoveTo(ends[0]);
  for (int i = 0; i < 4; ++i) {
    const Vec2 from = ends[i], to = ends[i + 1], corner = from + to;  // the square's corner beyond the arc
    // The quadratic passes through the arc's middle; the cubic's handles are the usual 0.5523 r.
    const Vec2 middle = corner * (r / std::hypot(corner.x, corner.y));
    quadratic.QuadTo(middle * 2 - (from + to) * 0.5f, to);
    cubic.CubicTo(from + (corner - from) * 0.5523f, to + (corner - to) * 0.5523f, to);
  }
  const DistanceField a = quadratic.Field(), b = cubic.Field();
  for (const auto& [x, y, distance] : {std::tuple{0, 0, r},
                                       {13, 0, r - 13.5f},
                                       {-11, -1, r - std::hypot(10.5f, 0.5f)},
                                       {8, 8, r - std::hypot(8.5f, 8.5f)},
                                       {-10, 7, r - std::hypot(9.5f, 7.5f)}}) {
    EXPECT_NEAR(ValueAt(b, x, y), Expected(distance), 1) << "cubic at " << x << ", " << y;
    EXPECT_NEAR(ValueAt(a, x, y), Expected(distance), 4) << "quadratic at " << x << ", " << y;
  }
}

TEST(OutlineTest, NothingDrawnGivesAnEmptyField) {
  Outline outline;
  outline.MoveTo({3, 3});
  EXPECT_EQ(outline.Field().width, 0);
  EXPECT_TRUE(outline.Field().values.empty());
}

}  // namespace
