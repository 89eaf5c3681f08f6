#include "platform/gl/billboard_list.h"

#include <algorithm>
#include <cmath>

#include "platform/gl/draw_atlas.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_list.h"
#include "platform/render/text_renderer.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/text/font_library.h"

namespace Engine {

namespace {

constexpr int QuadOrder[6] = {0, 1, 2, 0, 2, 3};
// The dot's value is its coverage: an edge at half with a ramp across the whole range.
constexpr float CoverageEdge = 0.5f, CoverageRamp = 0.5f;
// How far the rim reaches beyond a letter's outline, in em, and how dark and opaque it is.
constexpr float RimEm = 0.05f;
constexpr Color RimColour{0.16f, 0.16f, 0.16f, 0.67f};

float Along(Vec3 v, Vec3 direction) { return v.x * direction.x + v.y * direction.y + v.z * direction.z; }

}  // namespace

void BillboardList::Build(World& world, const BillboardView& view, const DrawAtlas& atlas) {
  vertices.clear();
  AppendParticles(world, view, atlas);
  particleVertices = VertexCount();
  AppendTexts(world, view, atlas);
}

void BillboardList::PutQuad(const Corners& at, Vec2 uvTopLeft, Vec2 uvBottomRight, Color colour, float edge,
                            float ramp) {
  // Corners from the bottom left, anticlockwise; v runs down the atlas, so the top takes v0.
  const Vec3 corners[4] = {at.bottomLeft, at.bottomRight, at.topRight, at.topLeft};
  const float us[4] = {uvTopLeft.x, uvBottomRight.x, uvBottomRight.x, uvTopLeft.x};
  const float vs[4] = {uvBottomRight.y, uvBottomRight.y, uvTopLeft.y, uvTopLeft.y};
  for (int k : QuadOrder) {
    const Vec3& p = corners[k];
    const float vertex[FloatsPerVertex] = {p.x, p.y, p.z, us[k], vs[k], colour.r, colour.g, colour.b, colour.a,  //
                                           edge, ramp};
    vertices.insert(vertices.end(), vertex, vertex + FloatsPerVertex);
  }
}

void BillboardList::AppendParticles(World& world, const BillboardView& view, const DrawAtlas& atlas) {
  const DrawAtlas::Region& dot = atlas.Dot();
  for (const ParticleSystem* system : world.System<ParticleSimulation>().Systems())
    for (const ParticleSystem::Particle& p : system->Particles()) {
      const float half = system->SizeOf(p) * 0.5f;
      const Color colour = system->ColorOf(p);
      if (half <= 0 || colour.a <= 0) continue;
      const Vec3 right = view.right * half, up = view.up * half;
      PutQuad({p.position - right - up, p.position + right - up, p.position + right + up, p.position - right + up},
              dot.uvTopLeft, dot.uvBottomRight, colour, CoverageEdge, CoverageRamp);
    }
}

void BillboardList::AppendTexts(World& world, const BillboardView& view, const DrawAtlas& atlas) {
  const FontLibrary* fonts = atlas.Fonts();
  if (!fonts) return;
  const float atlasWidth = float(DrawAtlas::Width);
  for (const TextRenderer* text : world.System<RenderList>().Texts()) {
    const Color colour = text->GetColor();
    if (text->Text().empty() || !(colour.a > 0)) continue;
    const Transform& transform = text->GetTransform();
    // The size is a capital's height, grown with the object as the popup grows.
    const float em = text->Size() * transform.LossyScale().y / fonts->CapHeight(FontFace::Display, 1);
    const Vec3 origin = transform.Position();
    const float depth = Along(origin - view.eye, view.forward);
    if (!(em > 0) || !std::isfinite(em) || !(depth > 0)) continue;
    glyphs.clear();
    // In em, centred on the object: across the line's width, and up the capitals' height.
    const float width = fonts->LineWidth(FontFace::Display, text->Text(), 1, false);
    const Vec2 start{-width * 0.5f, -fonts->CapHeight(FontFace::Display, 1) * 0.5f};
    fonts->LayoutLine(FontFace::Display, text->Text(), 1, false, start, glyphs);
    const float pixelsPerEm = em * view.pixelsPerUnitAhead / depth;
    for (int pass = 0; pass < 2; ++pass) {
      const bool rim = pass == 0;
      for (const GlyphQuad& glyph : glyphs) {
        const Vec2 uvTopLeft = atlas.GlyphUv(glyph.uvTopLeft), uvBottomRight = atlas.GlyphUv(glyph.uvBottomRight);
        // Texels of the atlas over the glyph's em: the field's scale, for an edge a pixel wide.
        const float texelsPerEm =
            (uvBottomRight.x - uvTopLeft.x) * atlasWidth / (glyph.topRight.x - glyph.bottomLeft.x);
        const float ramp = std::min(0.5f * SdfAtlas::ValuePerTexel * texelsPerEm / pixelsPerEm, 0.5f);
        const float edge = SdfAtlas::EdgeValue - (rim ? RimEm * texelsPerEm * SdfAtlas::ValuePerTexel : 0);
        auto at = [&](float x, float y) { return origin + view.right * (x * em) + view.up * (y * em); };
        PutQuad({at(glyph.bottomLeft.x, glyph.bottomLeft.y), at(glyph.topRight.x, glyph.bottomLeft.y),
                 at(glyph.topRight.x, glyph.topRight.y), at(glyph.bottomLeft.x, glyph.topRight.y)},
                uvTopLeft, uvBottomRight, rim ? RimColour.WithAlpha(RimColour.a * colour.a) : colour, edge, ramp);
      }
    }
  }
}

}  // namespace Engine
