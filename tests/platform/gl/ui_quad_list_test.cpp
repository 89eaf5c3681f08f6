#include "platform/gl/ui_quad_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "platform/gl/draw_atlas.h"
#include "platform/gl/shape_fields.h"
#include "platform/scene/scene_object.h"
#include "platform/text/font_library.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "support/shipped_fonts.h"
#include "support/world_fixture.h"

namespace {

using Engine::UIQuadList;
using Engine::Vec2;

constexpr int Stride = UIQuadList::FloatsPerVertex;
enum Field { X, Y, U, V, R, G, B, A, EdgeValue, Ramp, Inner, ClipLeft, ClipTop, ClipRight, ClipBottom };

// A 540 x 960 screen: half a pixel per canvas unit.
class UIQuadListTest : public Testing::WorldTest {
 protected:
  UIQuadListTest() {
    UI().SetScreen({.width = 540, .height = 960});
    UI().SetTextMeasure(fonts);
    canvas.AddComponent<Engine::Canvas>();
  }
  Engine::UISystem& UI() { return world.System<Engine::UISystem>(); }

  // A rect centred in the canvas, offset by `at` canvas units.
  Engine::SceneObject& Rect(const std::string& name, Vec2 size, Vec2 at = {}) {
    Engine::SceneObject& object = world.CreateObject(name, &canvas.GetTransform());
    Engine::RectTransform& rect = object.AddComponent<Engine::RectTransform>();
    rect.SetAnchoredPosition(at);
    rect.SetSizeDelta(size);
    return object;
  }
  Engine::Image& Shape(const std::string& name, Engine::SpriteShape shape, Vec2 size, Vec2 at = {}) {
    Engine::Image& image = Rect(name, size, at).AddComponent<Engine::Image>();
    image.SetSprite(sprites.Register(name, shape));
    return image;
  }
  const UIQuadList& Build(bool withFonts = true) {
    atlas.Update(withFonts ? fonts.get() : nullptr, &sprites);
    quads.Build(UI().DrawList(), atlas);
    return quads;
  }
  float At(int quad, int corner, Field field) const {
    return quads.Vertices()[std::size_t((quad * UIQuadList::VerticesPerQuad + corner) * Stride + field)];
  }
  // Screen bounds of quads [first, first + count): left, top, right, bottom.
  std::array<float, 4> Bounds(int first, int count) const {
    std::array<float, 4> b{1e9f, 1e9f, -1e9f, -1e9f};
    for (int q = first; q < first + count; ++q)
      for (int c = 0; c < 4; ++c) {
        b[0] = std::min(b[0], At(q, c, X));
        b[1] = std::min(b[1], At(q, c, Y));
        b[2] = std::max(b[2], At(q, c, X));
        b[3] = std::max(b[3], At(q, c, Y));
      }
    return b;
  }

  std::shared_ptr<const Engine::FontLibrary> fonts = Engine::FontLibrary::Load(Testing::ShippedFontsFolder());
  Engine::SpriteAtlas sprites;
  Engine::DrawAtlas atlas;
  UIQuadList quads;
  Engine::SceneObject& canvas = world.CreateObject("Canvas");
};

struct PanelCase {
  const char* name;
  Vec2 size;     // canvas units
  float corner;  // the corner region drawn, canvas units
};
void PrintTo(const PanelCase& c, std::ostream* out) { *out << c.name; }

class NineSliceTest : public UIQuadListTest, public ::testing::WithParamInterface<PanelCase> {};

// Corners keep their radius whatever the panel's size, until the panel is too small for two of
// them; the middle strips stretch the field's middle texel; the field's margin reaches past the
// rect, for the outer half of the edge.
TEST_P(NineSliceTest, CornersKeepTheirRadiusAndTheMiddleStretches) {
  Shape("Panel", {.radius = 40}, GetParam().size);
  Build();
  ASSERT_EQ(quads.QuadCount(), 9);
  const float scale = 0.5f, left = 270 - GetParam().size.x * 0.5f * scale,
              bottom = 480 + GetParam().size.y * 0.5f * scale;
  const float margin =
      float(Engine::ShapeField::Margin) / float(Engine::DrawAtlas::CornerTexels) * GetParam().corner * scale;
  const auto all = Bounds(0, 9);
  EXPECT_NEAR(all[0], left - margin, 0.01f);
  EXPECT_NEAR(all[3], bottom + margin, 0.01f);
  const auto corner = Bounds(0, 1);  // the bottom-left one comes first
  EXPECT_NEAR(corner[2] - left, GetParam().corner * scale, 0.01f);
  EXPECT_NEAR(bottom - corner[1], GetParam().corner * scale, 0.01f);
  EXPECT_FLOAT_EQ(At(1, 0, U), At(1, 3, U)) << "the bottom strip samples one column all along";
  EXPECT_FLOAT_EQ(At(3, 0, V), At(3, 1, V)) << "the left strip samples one row all along";
  EXPECT_NE(At(0, 0, U), At(0, 3, U));
}

INSTANTIATE_TEST_SUITE_P(Panels, NineSliceTest,
                         ::testing::Values(PanelCase{"Wide", {800, 300}, 40}, PanelCase{"Tall", {200, 1200}, 40},
                                           PanelCase{"TooSmallForItsRadius", {60, 100}, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

// A soft shape's coverage ramps from nothing at its rect's edge to full the softness inside it,
// so a shadow's blur never spills past its rect.
TEST_F(UIQuadListTest, SoftnessRampsInsideTheRect) {
  Shape("Shadow", {.radius = 20, .softness = 40}, {400, 400});
  Build();
  const Engine::DrawAtlas::ShapeCell& cell = *atlas.Shape(sprites.Find("Shadow"));
  const float valuePerUnit = cell.valuePerTexel * float(cell.extent) / 40;  // the corner region is the softness deep
  const float zero = At(0, 0, EdgeValue) - At(0, 0, Ramp), full = At(0, 0, EdgeValue) + At(0, 0, Ramp);
  const float pixel = cell.valuePerTexel * float(cell.extent) / 40 / 0.5f;  // a screen pixel, in field values
  EXPECT_NEAR(zero, Engine::SdfAtlas::EdgeValue - pixel * 0.5f, 1e-4f);
  EXPECT_NEAR(full, Engine::SdfAtlas::EdgeValue + 40 * valuePerUnit + pixel * 0.5f, 1e-4f);
}

// Circles and rings fill the largest circle of their rect, in its middle; a ring's inside starts
// its thickness in from the outline, a circle has none.
TEST_F(UIQuadListTest, DiscsAreOneSquareQuadAndRingsCutOutTheirMiddle) {
  Shape("Dot", {.kind = Engine::SpriteShape::Kind::Circle}, {200, 100});
  Shape("Ring", {.kind = Engine::SpriteShape::Kind::Ring, .thickness = 10}, {100, 100}, {0, 300});
  Build();
  ASSERT_EQ(quads.QuadCount(), 2);
  const float reach = (50 + float(Engine::ShapeField::Margin) * 50 / float(Engine::DrawAtlas::DiscTexels)) * 0.5f;
  const auto dot = Bounds(0, 1);
  EXPECT_NEAR(dot[0], 270 - reach, 0.01f);
  EXPECT_NEAR(dot[2], 270 + reach, 0.01f);
  EXPECT_NEAR(dot[3] - dot[1], 2 * reach, 0.01f);
  EXPECT_GT(At(0, 0, Inner), 1) << "nothing is cut from a circle";
  const Engine::DrawAtlas::ShapeCell& ring = *atlas.Shape(sprites.Find("Ring"));
  const float thickness = 10 * ring.valuePerTexel * float(ring.extent) / 50;
  EXPECT_NEAR(At(1, 0, Inner) - At(1, 0, EdgeValue), thickness, 1e-4f);
}

// Draw order is kept: the backdrop, then the shadow's run, then the text; a gradient runs from the
// rect's bottom colour to its top's; a shadow lies offset by its canvas units and is softer.
TEST_F(UIQuadListTest, ItemsKeepTheirOrderGradientsTheirEndsAndShadowsTheirOffset) {
  Engine::Image& backdrop = Rect("Backdrop", {1080, 1920}).AddComponent<Engine::Image>();
  backdrop.SetGradient({1, 0, 0, 1}, {0, 0, 1, 0.5f});
  Engine::Label& label = Rect("Score", {900, 200}).AddComponent<Engine::Label>();
  label.SetFace(Engine::FontFace::Display);
  label.SetSize(160);
  label.SetText("1 2");
  label.SetShadow({0, 0, 0, 0.5f}, {6, -8});
  Build();
  ASSERT_EQ(quads.QuadCount(), 1 + 2 + 2) << "the backdrop, then each visible glyph twice";
  EXPECT_FLOAT_EQ(At(0, 0, B), 1) << "the bottom-left corner takes the bottom colour";
  EXPECT_FLOAT_EQ(At(0, 0, A), 0.5f);
  EXPECT_FLOAT_EQ(At(0, 1, R), 1) << "the top-left corner takes the top colour";
  EXPECT_FLOAT_EQ(At(1, 0, A), 0.5f) << "the shadow comes before the text";
  EXPECT_NEAR(At(1, 0, X) - At(3, 0, X), 6 * 0.5f, 1e-3f);
  EXPECT_NEAR(At(1, 0, Y) - At(3, 0, Y), 8 * 0.5f, 1e-3f) << "down the screen";
  EXPECT_GT(At(1, 0, Ramp), At(3, 0, Ramp));

  // Without fonts the text has nothing to be drawn from; the rest still is.
  Build(false);
  EXPECT_EQ(quads.QuadCount(), 1);
}

// Every vertex carries its item's clip rect, which the fragment stage tests: a masked panel's nine
// pieces all carry the mask's rect, and an unmasked one a rect that holds any screen.
TEST_F(UIQuadListTest, EveryVertexCarriesTheClipOfItsMasks) {
  Engine::SceneObject& window = Rect("Window", {400, 200});
  window.AddComponent<Engine::RectMask>();
  Engine::Image& masked = window.AddComponent<Engine::Image>();  // the mask's own face: not clipped
  masked.SetSprite(sprites.Register("Face", {.radius = 40}));
  Engine::Image& panel = Shape("Panel", {.radius = 40}, {600, 100});
  panel.Object().GetTransform().SetParent(&window.GetTransform());
  UI().MarkTreeChanged();
  Build();
  ASSERT_EQ(quads.QuadCount(), 18);
  for (int corner = 0; corner < 4; ++corner) {
    EXPECT_LE(At(0, corner, ClipLeft), -UIQuadList::NoClip);
    EXPECT_GE(At(0, corner, ClipBottom), UIQuadList::NoClip);
  }
  // 400 x 200 units, half a pixel each, in the middle of 540 x 960.
  for (int quad = 9; quad < 18; ++quad)
    for (int corner = 0; corner < 4; ++corner) {
      EXPECT_FLOAT_EQ(At(quad, corner, ClipLeft), 170);
      EXPECT_FLOAT_EQ(At(quad, corner, ClipTop), 430);
      EXPECT_FLOAT_EQ(At(quad, corner, ClipRight), 370);
      EXPECT_FLOAT_EQ(At(quad, corner, ClipBottom), 530);
    }
}

}  // namespace
