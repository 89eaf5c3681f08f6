#include "platform/gl/ui_quad_list.h"

#include <algorithm>
#include <cmath>

#include "platform/gl/draw_atlas.h"
#include "platform/gl/shape_fields.h"
#include "platform/text/font_library.h"
#include "platform/ui/ui_draw_list.h"

namespace Engine {

namespace {

// A shadow's blur, in em of its text.
constexpr float ShadowBlurEm = 0.05f;

// Half the ramp that spreads an edge over one screen pixel, for a field of valuePerTexel drawn
// with pixelsPerTexel.
float PixelRamp(float valuePerTexel, float pixelsPerTexel) {
  return pixelsPerTexel > 0 ? std::min(0.5f * valuePerTexel / pixelsPerTexel, 0.5f) : 0.5f;
}

}  // namespace

void UIQuadList::Build(const UIDrawList& list, const DrawAtlas& atlas) {
  vertices.clear();
  for (const UIDrawItem& item : list.Items()) {
    if (item.kind == UIDrawItem::Kind::Text)
      AddText(item, atlas);
    else
      AddImage(item, atlas);
  }
}

void UIQuadList::PutQuad(const UIDrawItem& item, const Piece& piece, const Edge& edge) {
  const UIRect& rect = item.localRect;
  // Bottom left, top left, top right, bottom right; the texture's rows run down, so the top
  // takes v0.
  const Vec2 corners[4] = {
      {piece.left, piece.bottom}, {piece.left, piece.top}, {piece.right, piece.top}, {piece.right, piece.bottom}};
  const float us[4] = {piece.u0, piece.u0, piece.u1, piece.u1};
  const float vs[4] = {piece.v1, piece.v0, piece.v0, piece.v1};
  const UIRect clip = item.clipped ? item.clip : UIRect{-NoClip, -NoClip, 2 * NoClip, 2 * NoClip};
  for (int k = 0; k < 4; ++k) {
    const Vec2 at = item.screenFromLocal.Apply(corners[k]);
    // A gradient runs from the rect's bottom edge to its top, whatever part of it this is.
    const float t = rect.height > 0 ? std::clamp((corners[k].y - rect.y) / rect.height, 0.0f, 1.0f) : 1.0f;
    const Color c = Lerp(item.bottom, item.top, t);
    const float vertex[FloatsPerVertex] = {at.x, at.y, us[k], vs[k], c.r, c.g, c.b, c.a,  //
                                           edge.value, edge.ramp, edge.inner,             //
                                           clip.x, clip.y, clip.x + clip.width, clip.y + clip.height};
    vertices.insert(vertices.end(), vertex, vertex + FloatsPerVertex);
  }
}

void UIQuadList::AddImage(const UIDrawItem& item, const DrawAtlas& atlas) {
  const UIRect& rect = item.localRect;
  if (!(rect.width > 0) || !(rect.height > 0)) return;
  if (const DrawAtlas::ShapeCell* cell = atlas.Shape(item.sprite)) {
    if (cell->shape.kind == SpriteShape::Kind::RoundedRect)
      AddNineSlice(item, atlas);
    else
      AddDisc(item, atlas);
    return;
  }
  const DrawAtlas::Region& solid = atlas.Solid();
  PutQuad(item,
          {rect.x, rect.y, rect.x + rect.width, rect.y + rect.height, solid.uvTopLeft.x, solid.uvTopLeft.y,
           solid.uvBottomRight.x, solid.uvBottomRight.y},
          Edge{});
}

void UIQuadList::AddNineSlice(const UIDrawItem& item, const DrawAtlas& atlas) {
  const DrawAtlas::ShapeCell& cell = *atlas.Shape(item.sprite);
  const UIRect& rect = item.localRect;
  const SpriteShape& shape = cell.shape;
  // The corner region, shrunk with the radius and the softness where the rect is too small for it.
  const float depth = std::max(shape.radius, shape.softness);
  const float shrink = std::min({1.0f, rect.width / (2 * depth), rect.height / (2 * depth)});
  const float corner = depth * shrink;
  const float texelsPerUnit = float(cell.extent) / corner;
  const float margin = float(ShapeField::Margin) / texelsPerUnit;
  const float xs[4] = {rect.x - margin, rect.x + corner, rect.x + rect.width - corner, rect.x + rect.width + margin};
  const float ys[4] = {rect.y - margin, rect.y + corner, rect.y + rect.height - corner, rect.y + rect.height + margin};
  // Texel columns (and rows) of the block: a corner with its margin, the stretching strip's middle,
  // the far corner.
  const DrawAtlas::Region& block = cell.region;
  const float side = float(2 * (ShapeField::Margin + cell.extent) + 2);
  const float cornerTexels = float(ShapeField::Margin + cell.extent);
  auto u = [&](float texel) { return block.uvTopLeft.x + (block.uvBottomRight.x - block.uvTopLeft.x) * texel / side; };
  auto v = [&](float texel) { return block.uvTopLeft.y + (block.uvBottomRight.y - block.uvTopLeft.y) * texel / side; };
  const float us[3][2] = {
      {u(0), u(cornerTexels)}, {u(cornerTexels + 1), u(cornerTexels + 1)}, {u(side - cornerTexels), u(side)}};
  // Rows from the bottom up: the block's bottom corner (read upward), the strip, its top corner.
  const float vs[3][2] = {
      {v(side), v(side - cornerTexels)}, {v(cornerTexels + 1), v(cornerTexels + 1)}, {v(cornerTexels), v(0)}};

  const float soft = shape.softness * shrink * texelsPerUnit * cell.valuePerTexel;
  const float pixelRamp = PixelRamp(cell.valuePerTexel, item.pixelsPerUnit / texelsPerUnit);
  const Edge edge{SdfAtlas::EdgeValue + soft * 0.5f, soft * 0.5f + pixelRamp, 2};
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column)
      PutQuad(item,
              {xs[column], ys[row], xs[column + 1], ys[row + 1], us[column][0], vs[row][1], us[column][1], vs[row][0]},
              edge);
}

void UIQuadList::AddDisc(const UIDrawItem& item, const DrawAtlas& atlas) {
  const DrawAtlas::ShapeCell& cell = *atlas.Shape(item.sprite);
  const UIRect& rect = item.localRect;
  const SpriteShape& shape = cell.shape;
  // The largest circle that fits the rect, in its middle.
  const float radius = std::min(rect.width, rect.height) * 0.5f;
  const Vec2 middle = rect.Center();
  const float texelsPerUnit = float(cell.extent) / radius;
  const float reach = radius + float(ShapeField::Margin) / texelsPerUnit;
  const float valuePerUnit = texelsPerUnit * cell.valuePerTexel;
  const float soft = std::clamp(shape.softness, 0.0f, radius) * valuePerUnit;
  const float pixelRamp = PixelRamp(cell.valuePerTexel, item.pixelsPerUnit / texelsPerUnit);
  Edge edge{SdfAtlas::EdgeValue + soft * 0.5f, soft * 0.5f + pixelRamp, 2};
  if (shape.kind == SpriteShape::Kind::Ring)
    edge.inner = SdfAtlas::EdgeValue + std::clamp(shape.thickness, 0.0f, radius) * valuePerUnit - soft * 0.5f;
  const DrawAtlas::Region& block = cell.region;
  PutQuad(item,
          {middle.x - reach, middle.y - reach, middle.x + reach, middle.y + reach, block.uvTopLeft.x, block.uvTopLeft.y,
           block.uvBottomRight.x, block.uvBottomRight.y},
          edge);
}

void UIQuadList::AddText(const UIDrawItem& item, const DrawAtlas& atlas) {
  const FontLibrary* fonts = atlas.Fonts();
  if (!fonts || !(item.size > 0)) return;
  glyphs.clear();
  fonts->LayoutLine(item.face, item.text, item.size, item.tabularDigits, item.baselineLeft, glyphs);
  for (const GlyphQuad& glyph : glyphs) {
    const Vec2 uvTopLeft = atlas.GlyphUv(glyph.uvTopLeft), uvBottomRight = atlas.GlyphUv(glyph.uvBottomRight);
    const float texelsPerUnit =
        (uvBottomRight.x - uvTopLeft.x) * float(DrawAtlas::Width) / (glyph.topRight.x - glyph.bottomLeft.x);
    Edge edge{SdfAtlas::EdgeValue, PixelRamp(SdfAtlas::ValuePerTexel, item.pixelsPerUnit / texelsPerUnit), 2};
    // A shadow is soft: its outline blurred over a twentieth of an em.
    if (item.isShadow) edge.ramp += 0.5f * ShadowBlurEm * item.size * texelsPerUnit * SdfAtlas::ValuePerTexel;
    PutQuad(item,
            {glyph.bottomLeft.x, glyph.bottomLeft.y, glyph.topRight.x, glyph.topRight.y, uvTopLeft.x, uvTopLeft.y,
             uvBottomRight.x, uvBottomRight.y},
            edge);
  }
}

}  // namespace Engine
