#include "platform/text/outline.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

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

// A boundary line near a row: its span of x, and the square of its distance from the row, so a
// texel can tell from the line's box alone that the line lies beyond the nearest one found.
struct NearLine {
  const Outline::Line* line;
  float left, right, riseSquared;
};

// How much nearer than its box says a line's measured distance may come out, in squared texels:
// rounding is some ten thousandths at most, so a line passed over could never have been the
// nearest, and the field is the same as measuring every line.
constexpr float BoxSlack = 0.01f;

// The lines of an outline filed by the unit band of y they span, so a point's winding looks only
// at the lines that can cross its row: glyphs' curves are cut into hundreds of short lines, and
// asking each of them about every other one's sides would be a square of that.
class LinesByBand {
 public:
  explicit LinesByBand(const std::vector<Outline::Line>& lines) {
    if (lines.empty()) return;
    float low = lines.front().a.y, high = low;
    for (const Outline::Line& line : lines) {
      low = std::min({low, line.a.y, line.b.y});
      high = std::max({high, line.a.y, line.b.y});
    }
    first = int(std::floor(low));
    bands.resize(std::size_t(int(std::floor(high)) - first + 1));
    for (const Outline::Line& line : lines) {
      const int top = Band(std::min(line.a.y, line.b.y)), bottom = Band(std::max(line.a.y, line.b.y));
      for (int band = top; band <= bottom; ++band) bands[std::size_t(band)].push_back(&line);
    }
  }

  // A line crosses the row through p when p.y lies from its lower end up to (not at) its upper
  // end, which puts the line in p.y's band: the lines of other bands would not count.
  int WindingAt(Vec2 p) const {
    const int band = Band(p.y);
    if (band < 0 || band >= int(bands.size())) return 0;
    int winding = 0;
    for (const Outline::Line* line : bands[std::size_t(band)])
      if ((line->a.y <= p.y) != (line->b.y <= p.y) &&
          line->a.x + (line->b.x - line->a.x) * (p.y - line->a.y) / (line->b.y - line->a.y) > p.x)
        winding += line->b.y > line->a.y ? 1 : -1;
    return winding;
  }

 private:
  int Band(float y) const { return int(std::floor(y)) - first; }

  int first = 0;
  std::vector<std::vector<const Outline::Line*>> bands;
};

// The lines with the shape on one side only: where contours overlap, an edge inside the other
// contour is no outline, and a distance to it would draw a seam through the shape.
std::vector<const Outline::Line*> Boundary(const std::vector<Outline::Line>& lines) {
  constexpr float Step = 0.01f;
  const LinesByBand byBand(lines);
  std::vector<const Outline::Line*> boundary;
  for (const Outline::Line& line : lines) {
    const Vec2 middle = (line.a + line.b) * 0.5f, along = line.b - line.a;
    const float length = std::sqrt(along.x * along.x + along.y * along.y);
    const Vec2 normal{-along.y / length * Step, along.x / length * Step};
    if ((byBand.WindingAt(middle + normal) != 0) != (byBand.WindingAt(middle - normal) != 0))
      boundary.push_back(&line);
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

DistanceField Outline::Box() {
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
  return field;
}

DistanceField Outline::Field() {
  DistanceField field = Box();
  if (lines.empty()) return field;
  constexpr int Spread = SdfAtlas::Spread;
  field.values.assign(std::size_t(field.width) * std::size_t(field.height), 0);

  constexpr float Reach = float(Spread);
  constexpr float ValuePerTexel = float(SdfAtlas::OnEdge) / float(Spread);
  // By where their reach starts, so each row's near lines come in that order: the columns walk
  // right, taking in each line as its reach begins and dropping it once it ends, so a texel looks
  // only at the lines that reach it.
  std::vector<const Line*> boundary = Boundary(lines);
  std::stable_sort(boundary.begin(), boundary.end(), [](const Line* a, const Line* b) {
    return std::min(a->a.x, a->b.x) < std::min(b->a.x, b->b.x);
  });
  std::vector<NearLine> near, reaching;
  std::vector<std::pair<float, int>> crossings;  // where a row crosses the outline, and which way
  for (int row = 0; row < field.height; ++row) {
    const float y = float(field.top + row) + 0.5f;
    near.clear();
    crossings.clear();
    for (const Line* line : boundary) {
      const float top = std::min(line->a.y, line->b.y), bottom = std::max(line->a.y, line->b.y);
      if (y >= top - Reach && y <= bottom + Reach) {
        const float rise = std::max({0.0f, top - y, y - bottom});
        near.push_back({line, std::min(line->a.x, line->b.x), std::max(line->a.x, line->b.x), rise * rise});
      }
    }
    for (const Line& line : lines) {
      if ((line.a.y <= y) != (line.b.y <= y)) {
        const float t = (y - line.a.y) / (line.b.y - line.a.y);
        crossings.emplace_back(line.a.x + (line.b.x - line.a.x) * t, line.b.y > line.a.y ? 1 : -1);
      }
    }
    std::sort(crossings.begin(), crossings.end());
    reaching.clear();
    std::size_t crossed = 0, taken = 0;
    const Line* closest = nullptr;
    int winding = 0;
    std::uint8_t* out = &field.values[std::size_t(row) * std::size_t(field.width)];
    for (int column = 0; column < field.width; ++column) {
      const Vec2 p{float(field.left + column) + 0.5f, y};
      for (; crossed < crossings.size() && crossings[crossed].first < p.x; ++crossed)
        winding += crossings[crossed].second;
      for (; taken < near.size() && p.x >= near[taken].left - Reach; ++taken)
        if (p.x <= near[taken].right + Reach) reaching.push_back(near[taken]);
      std::erase_if(reaching, [&](const NearLine& line) { return !(p.x <= line.right + Reach); });
      float nearest = Reach * Reach;
      auto measure = [&](const NearLine& line) {
        const float run = std::max({0.0f, line.left - p.x, p.x - line.right});
        if (run * run + line.riseSquared > nearest + BoxSlack) return;
        const float distance = DistanceSquared(p, line.line->a, line.line->b);
        if (distance < nearest) {
          nearest = distance;
          closest = line.line;
        }
      };
      // The line nearest the texel before is about as near to this one: measured first, it
      // bounds the rest, and most of them are passed over by their boxes alone. The lines stay
      // in the order their reach starts, so once one starts beyond the nearest so far, so does
      // every line after it.
      const NearLine* previous = nullptr;
      for (const NearLine& line : reaching)
        if (line.line == closest) previous = &line;
      if (previous) measure(*previous);
      for (const NearLine& line : reaching) {
        const float ahead = line.left - p.x;
        if (ahead > 0 && ahead * ahead > nearest + BoxSlack) break;
        if (&line != previous) measure(line);
      }
      const float distance = std::sqrt(nearest) * (winding != 0 ? 1.0f : -1.0f);
      out[column] = static_cast<std::uint8_t>(
          std::clamp(float(SdfAtlas::OnEdge) + distance * ValuePerTexel + 0.5f, 0.0f, 255.0f));
    }
  }
  return field;
}

}  // namespace Engine
