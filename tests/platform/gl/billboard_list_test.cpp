/*
 * Builds the vertex list for particles and texts from a running world, then reads the raw floats
 * back to check counts, order, colours and winding. Frames must run before Build so that the
 * emitter has particles to list. The view handed to Build and the matrix used for projecting share
 * one eye, direction and field of view, so the winding is judged from where the quads were turned
 * to face.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/gl/billboard_list.h"
#include "platform/gl/draw_atlas.h"
#include "platform/render/particle_system.h"
#include "platform/render/text_renderer.h"
#include "platform/render/view_math.h"
#include "platform/scene/scene_object.h"
#include "platform/text/font_library.h"
#include "support/shipped_fonts.h"
#include "support/world_fixture.h"

namespace {

using Engine::BillboardList;
using Engine::Vec3;

class BillboardListTest : public Testing::WorldTest {
 protected:
  // Members are initialised in the order they are declared, and this body runs after them all, so
  // the fonts are loaded before the atlas takes them in.
  BillboardListTest() { atlas.Update(fonts.get()); }

  // A view from the game's camera place, seeing the popup at (0, 2, 0).
  Engine::BillboardView View() const {
    Engine::BillboardView view;
    view.eye = eye;
    // The member runs from the eye to (0, 1, 0) and is about 23.4 long; the view gets it at length
    // 1.
    view.forward = forward * (1 / forward.Length());
    Engine::ViewAxes(forward, view.right, view.up);
    // Pixels covered by one unit at distance 1: half of 960 pixels over the tangent of half the 40
    // degree field, about 1319. At 23.4 units away that leaves about 56.
    view.pixelsPerUnitAhead = 960 * 0.5f / 0.364f;  // tan(20°)
    return view;
  }

  std::shared_ptr<const Engine::FontLibrary> fonts = Engine::FontLibrary::Load(Testing::ShippedFontsFolder());
  Engine::DrawAtlas atlas;
  Vec3 eye{-8, 18, -14}, forward = Vec3{0, 1, 0} - eye;
};

// Fields read here: 0 to 2 are the position, 3 and 4 the texture coordinates, 5 a colour channel,
// 9 the edge's value in the distance field and 10 the width of its ramp.
float At(const std::vector<float>& v, int vertex, int field) {
  return v[std::size_t(vertex * BillboardList::FloatsPerVertex + field)];
}

// Back faces are culled for these too, so a quad wound the wrong way would be a letter missing.
TEST_F(BillboardListTest, ParticlesThenRimmedLettersAsQuadsWoundAnticlockwiseOnScreen) {
  auto& emitter = world.CreateObject("Trail").AddComponent<Engine::ParticleSystem>(Engine::ParticleSettings{
      .EmissionRate = 60, .Lifetime = 1, .StartSize = 0.3f, .Velocity = {0, 1, 0}, .MaxParticles = 100});
  Engine::SceneObject& popup = world.CreateObject("Popup");
  popup.GetTransform().SetPosition({0, 2, 0});
  popup.AddComponent<Engine::TextRenderer>("GO 1", Engine::Color{1, 1, 1}, 0.5f);
  RunFrames(20);
  ASSERT_GT(emitter.Particles().size(), 5u);

  BillboardList list;
  list.Build(world, View(), atlas);

  // Each quad is two triangles with no shared vertices, so six vertices.
  const int particles = int(emitter.Particles().size()) * 6;
  EXPECT_EQ(list.ParticleVertices(), particles);
  EXPECT_EQ(list.TextVertices(), 2 * 3 * 6) << "a rim and a letter per glyph, nothing for the space";
  const std::vector<float>& v = list.Vertices();
  // Particles sample the dot; the rims come first, dark and reaching out past the letters' edge.
  EXPECT_GE(At(v, 0, 3), atlas.Dot().uvTopLeft.x);
  EXPECT_LE(At(v, 0, 4), atlas.Dot().uvBottomRight.y);
  // All three rims precede the first letter: with 10 particles the rims start at vertex 60 and the
  // letters at 78.
  const int rim = particles, letter = particles + 3 * 6;
  EXPECT_LT(At(v, rim, 5), 0.5f) << "the rim is dark";
  EXPECT_FLOAT_EQ(At(v, letter, 5), 1) << "the letter keeps the text's colour";
  EXPECT_LT(At(v, rim, 9), At(v, letter, 9)) << "the rim's edge lies further out in the field";
  EXPECT_GT(At(v, letter, 10), 0);
  EXPECT_LT(At(v, letter, 10), 0.2f) << "a near text's edge ramps over about a pixel";

  const Engine::Mat4 view = Engine::ViewProjection(eye, forward, 40, 9.0f / 16, 0.5f, 300);
  auto projected = [&](int vertex) {
    return view.ProjectPoint({At(v, vertex, 0), At(v, vertex, 1), At(v, vertex, 2)});
  };
  for (int t = 0; t + 2 < list.VertexCount(); t += 3) {
    const Vec3 a = projected(t), b = projected(t + 1), c = projected(t + 2);
    // Twice the triangle's signed area, positive when anticlockwise with y upwards: (0,0), (1,0),
    // (0,1) gives 1 * 1 - 0 * 0 = 1. A triangle of no area fails too.
    EXPECT_GT((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y), 0) << "triangle " << t / 3;
  }
  // The capitals' middle sits at the object's height.
  float low = 1e9f, high = -1e9f;
  // Starts at the letters, so the rims' wider quads do not enter the measure.
  for (int i = letter; i < list.VertexCount(); ++i) {
    low = std::min(low, At(v, i, 1));
    high = std::max(high, At(v, i, 1));
  }
  EXPECT_NEAR((low + high) / 2, 2, 0.1f);
}

TEST_F(BillboardListTest, WithoutFontsTextsAreLeftOutAndParticlesStay) {
  // Never updated with fonts, unlike the fixture's atlas, so it holds no glyphs to draw from.
  Engine::DrawAtlas bare;
  world.CreateObject("Popup").AddComponent<Engine::TextRenderer>("+1", Engine::Color{1, 1, 1}, 0.5f);
  world.CreateObject("Trail").AddComponent<Engine::ParticleSystem>(
      Engine::ParticleSettings{.EmissionRate = 60, .Lifetime = 1, .StartSize = 0.3f, .MaxParticles = 10});
  RunFrames(10);
  BillboardList list;
  list.Build(world, View(), bare);
  EXPECT_GT(list.ParticleVertices(), 0);
  EXPECT_EQ(list.TextVertices(), 0);
}

}  // namespace
