#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/vec2.h"

namespace Engine {

// A block of signed distances (see SdfAtlas for what the values mean), rows top first; left and
// top place its top-left corner from the outline's origin, in texels, y down.
struct DistanceField {
  int width = 0, height = 0, left = 0, top = 0;
  std::vector<std::uint8_t> values;
};

// A glyph's outline in atlas texels, y down: closed contours of lines and of quadratic and cubic
// curves (TrueType and OpenType outlines alike), made into a distance field. Curves are cut into
// lines finer than a twentieth of a texel, and a texel's distance is measured only to the lines
// within the field's spread, so a glyph costs about its area times its outline's nearby lines.
class Outline {
 public:
  void MoveTo(Vec2 point);
  void LineTo(Vec2 point);
  void QuadTo(Vec2 control, Vec2 end);
  void CubicTo(Vec2 control1, Vec2 control2, Vec2 end);

  // Inside is where the contours wind around a point (the non-zero rule both outline formats
  // use). An outline with nothing in it gives an empty field.
  DistanceField Field();
  // The block Field would fill, its values left out: a glance at the lines, where the distances
  // are nearly all of a field's cost.
  DistanceField Box();

  struct Line {
    Vec2 a, b;
  };

 private:
  void Close();

  std::vector<Line> lines;
  Vec2 start, pen;
  bool open = false;
};

}  // namespace Engine
