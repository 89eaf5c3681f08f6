#include "platform/gl/billboard_list.h"

#include <cmath>

#include "platform/render/particle_system.h"
#include "platform/render/render_list.h"
#include "platform/render/text_renderer.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace Engine {

namespace {

constexpr int QuadOrder[6] = {0, 1, 2, 0, 2, 3};

}  // namespace

void BillboardList::Build(World& world, Vec3 right, Vec3 up) {
  vertices.clear();
  AppendParticles(world, right, up);
  particleVertices = VertexCount();
  AppendTexts(world, right, up);
}

void BillboardList::PutQuad(Vec3 centre, Vec3 right, Vec3 up, const BitmapFont::AtlasRect& uv, Color colour) {
  // Corners from the bottom left, anticlockwise; v runs down the atlas, so the top takes v0.
  const Vec3 corners[4] = {centre - right - up, centre + right - up, centre + right + up, centre - right + up};
  const float us[4] = {uv.u0, uv.u1, uv.u1, uv.u0};
  const float vs[4] = {uv.v1, uv.v1, uv.v0, uv.v0};
  for (int k : QuadOrder) {
    const Vec3& p = corners[k];
    const float vertex[FloatsPerVertex] = {p.x, p.y, p.z, us[k], vs[k], colour.r, colour.g, colour.b, colour.a};
    vertices.insert(vertices.end(), vertex, vertex + FloatsPerVertex);
  }
}

void BillboardList::AppendParticles(World& world, Vec3 right, Vec3 up) {
  const BitmapFont::AtlasRect dot = BitmapFont::DotRect();
  for (const ParticleSystem* system : world.System<ParticleSimulation>().Systems())
    for (const ParticleSystem::Particle& p : system->Particles()) {
      const float half = system->SizeOf(p) * 0.5f;
      const Color colour = system->ColorOf(p);
      if (half <= 0 || colour.a <= 0) continue;
      PutQuad(p.position, right * half, up * half, dot, colour);
    }
}

void BillboardList::AppendTexts(World& world, Vec3 right, Vec3 up) {
  for (const TextRenderer* text : world.System<RenderList>().Texts()) {
    const Color colour = text->GetColor();
    if (text->Text().empty() || !(colour.a > 0)) continue;
    const Transform& transform = text->GetTransform();
    // One glyph pixel in world units: the capital height over the glyph's rows, grown with the
    // object as the popup grows.
    const float pixel = text->Size() * transform.LossyScale().y / BitmapFont::GlyphHeight;
    if (!(pixel > 0) || !std::isfinite(pixel)) continue;
    const Vec3 origin = transform.Position();
    // The rimmed glyph spans one pixel more on every side than the letter.
    const Vec3 halfAcross = right * (pixel * (BitmapFont::GlyphWidth + 2) * 0.5f);
    const Vec3 halfUp = up * (pixel * (BitmapFont::GlyphHeight + 2) * 0.5f);
    float x = -float(BitmapFont::LineWidth(text->Text())) * 0.5f + BitmapFont::GlyphWidth * 0.5f;
    for (char c : text->Text()) {
      if (c != ' ') PutQuad(origin + right * (x * pixel), halfAcross, halfUp, BitmapFont::GlyphRect(c), colour);
      x += BitmapFont::Advance;
    }
  }
}

}  // namespace Engine
