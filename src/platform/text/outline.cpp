#include "platform/text/outline.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "platform/text/sdf_atlas.h"

namespace Engine {

namespace {

// How far a cut curve may stray from the true one, in texels.
constexpr float Tolerance = 0.05f;
constexpr int MostPieces = 64;

float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// Pieces that keep a curve whose control points bend by `bend` (the largest second difference)
// within the tolerance: the error of n chords is about bend / (8 n²) for a quadratic, 3·bend /
// (4 n²) for a cubic's.
int Pieces(float bend, float factor) {
  return std::clamp(int(std::ceil(std::sqrt(bend * factor / Tolerance))), 1, MostPieces);
}

float DistanceSquared(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a, ap = p - a;
  const float length = ab.x * ab.x + ab.y * ab.y;
  const float t = length > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / length, 0.0f, 1.0f) : 0.0f;
  const Vec2 off = ap - ab * t;
  return off.x * off.x + off.y * off.y;
}

int WindingAt(Vec2 p, const std::vector<Outline::Line>& lines) {
  int winding = 0;
  for (const Outline::Line& line : lines)
    if ((line.a.y <= p.y) != (line.b.y <= p.y) &&
        line.a.x + (line.b.x - line.a.x) * (p.y - line.a.y) / (line.b.y - line.a.y) > p.x)
      winding += line.b.y > line.a.y ? 1 : -1;
  return winding;
}

// The lines with the shape on one side only: where contours overlap, an edge inside the other
// contour is no outline, and a distance to it would draw a seam through the shape.
std::vector<const Outline::Line*> Boundary(const std::vector<Outline::Line>& lines) {
  constexpr float Step = 0.01f;
  std::vector<const Outline::Line*> boundary;
  for (const Outline::Line& line : lines) {
    const Vec2 middle = (line.a + line.b) * 0.5f, along = line.b - line.a;
    const float length = std::sqrt(along.x * along.x + along.y * along.y);
    const Vec2 normal{-along.y / length * Step, along.x / length * Step};
    if ((WindingAt(middle + normal, lines) != 0) != (WindingAt(middle - normal, lines) != 0)) boundary.push_back(&line);
  }
  return boundary;
}

}  // namespace

void Outline::MoveTo(Vec2 point) {
  Close();
  start = pen = point;
  open = true;
}

void Outline::LineTo(Vec2 point) {
  if (!(point == pen)) lines.push_back({pen, point});
  pen = point;
}

void Outline::QuadTo(Vec2 control, Vec2 end) {
  const Vec2 p0 = pen;
  const int n = Pieces(Length(p0 - control * 2 + end), 1.0f / 8);
  for (int i = 1; i <= n; ++i) {
    const float t = float(i) / float(n), s = 1 - t;
    LineTo(p0 * (s * s) + control * (2 * s * t) + end * (t * t));
  }
}

void Outline::CubicTo(Vec2 control1, Vec2 control2, Vec2 end) {
  const Vec2 p0 = pen;
  const float bend = std::max(Length(p0 - control1 * 2 + control2), Length(control1 - control2 * 2 + end));
  const int n = Pieces(bend, 3.0f / 4);
  for (int i = 1; i <= n; ++i) {
    const float t = float(i) / float(n), s = 1 - t;
    LineTo(p0 * (s * s * s) + control1 * (3 * s * s * t) + control2 * (3 * s * t * t) + end * (t * t * t));
  }
}

void Outline::Close() {
  if (open) LineTo(start);
  open = false;
}

DistanceField Outline::Field() {
  Close();
  DistanceField field;
  if (lines.empty()) return field;
  float minX = std::numeric_limits<float>::max(), minY = minX, maxX = -minX, maxY = -minX;
  for (const Line& line : lines)
    for (Vec2 p : {line.a, line.b}) {
      minX = std::min(minX, p.x);
      minY = std::min(minY, p.y);
      maxX = std::max(maxX, p.x);
      maxY = std::max(maxY, p.y);
    }
  constexpr int Spread = SdfAtlas::Spread;
  field.left = int(std::floor(minX)) - Spread;
  field.top = int(std::floor(minY)) - Spread;
  field.width = int(std::ceil(maxX)) + Spread - field.left;
  field.height = int(std::ceil(maxY)) + Spread - field.top;
  field.values.assign(std::size_t(field.width) * std::size_t(field.height), 0);

  constexpr float Reach = float(Spread);
  constexpr float ValuePerTexel = float(SdfAtlas::OnEdge) / float(Spread);
  const std::vector<const Line*> boundary = Boundary(lines);
  std::vector<const Line*> near;
  std::vector<std::pair<float, int>> crossings;  // where a row crosses the outline, and which way
  for (int row = 0; row < field.height; ++row) {
    const float y = float(field.top + row) + 0.5f;
    near.clear();
    crossings.clear();
    for (const Line* line : boundary)
      if (y >= std::min(line->a.y, line->b.y) - Reach && y <= std::max(line->a.y, line->b.y) + Reach)
        near.push_back(line);
    for (const Line& line : lines) {
      if ((line.a.y <= y) != (line.b.y <= y)) {
        const float t = (y - line.a.y) / (line.b.y - line.a.y);
        crossings.emplace_back(line.a.x + (line.b.x - line.a.x) * t, line.b.y > line.a.y ? 1 : -1);
      }
    }
    std::sort(crossings.begin(), crossings.end());
    std::size_t crossed = 0;
    int winding = 0;
    std::uint8_t* out = &field.values[std::size_t(row) * std::size_t(field.width)];
    for (int column = 0; column < field.width; ++column) {
      const Vec2 p{float(field.left + column) + 0.5f, y};
      for (; crossed < crossings.size() && crossings[crossed].first < p.x; ++crossed)
        winding += crossings[crossed].second;
      float nearest = Reach * Reach;
      for (const Line* line : near)
        if (p.x >= std::min(line->a.x, line->b.x) - Reach && p.x <= std::max(line->a.x, line->b.x) + Reach)
          nearest = std::min(nearest, DistanceSquared(p, line->a, line->b));
      const float distance = std::sqrt(nearest) * (winding != 0 ? 1.0f : -1.0f);
      out[column] = static_cast<std::uint8_t>(
          std::clamp(float(SdfAtlas::OnEdge) + distance * ValuePerTexel + 0.5f, 0.0f, 255.0f));
    }
  }
  return field;
}

}  // namespace Engine
