#pragma once

#include <vector>

#include "platform/text/glyph_quad.h"

namespace Engine {

class DrawAtlas;
class UIDrawList;
struct UIDrawItem;

// A frame's interface as quads in screen pixels, worked out on the CPU in draw order: one vertex
// array (position, uv into the draw atlas, colour, the field's edge: its value, half the width of
// its ramp, and a ring's inner edge; and the clip rect of the item's masks: left, top, right,
// bottom) with four vertices a quad, so one draw of indexed triangles shows it all, masks too.
// Plain rects sample the solid cell; rounded rects are nine-sliced from their shape's field, so
// corners keep their radius at any size; circles and rings are one quad on a disc's field; texts
// are their glyphs' quads, a label's shadow a run of its own before it.
class UIQuadList {
 public:
  static constexpr int FloatsPerVertex = 15;  // position, uv, colour, edge, clip
  // The clip of an item under no mask reaches this far beyond the screen's origin: past any
  // screen, and within the range the fragment stage's medium precision is sure to hold.
  static constexpr float NoClip = 1e4f;
  static constexpr int VerticesPerQuad = 4;

  void Build(const UIDrawList& list, const DrawAtlas& atlas);
  void Clear() { vertices.clear(); }

  const std::vector<float>& Vertices() const { return vertices; }
  int QuadCount() const { return static_cast<int>(vertices.size() / (FloatsPerVertex * VerticesPerQuad)); }

 private:
  // Where coverage is a half and how fast it rises (both in the field's 0..1 values), and where a
  // ring's inside begins (beyond any value for a filled shape).
  struct Edge {
    float value = 0.5f, ramp = 0.5f, inner = 2;
  };
  // A rect of the item's local frame and the texels it shows, in uv: u0/v0 at its left/top.
  struct Piece {
    float left, bottom, right, top;
    float u0, v0, u1, v1;
  };
  void AddImage(const UIDrawItem& item, const DrawAtlas& atlas);
  void AddNineSlice(const UIDrawItem& item, const DrawAtlas& atlas);
  void AddDisc(const UIDrawItem& item, const DrawAtlas& atlas);
  void AddText(const UIDrawItem& item, const DrawAtlas& atlas);
  void PutQuad(const UIDrawItem& item, const Piece& piece, const Edge& edge);

  std::vector<float> vertices;
  std::vector<GlyphQuad> glyphs;  // one text's, kept for its room
};

}  // namespace Engine
