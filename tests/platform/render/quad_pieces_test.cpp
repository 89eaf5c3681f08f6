/*
 * Runs one test over a table of slicings. Each case puts a flat quad in the world, takes its world
 * corners, cuts it into pieces and checks the first piece, the last piece and the total area
 * against the case. The test relies on the order of the pieces: the first lies at corner 0 and the
 * last at the opposite corner 2.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/render/material.h"
#include "platform/render/quad_geometry.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene_object.h"
#include "support/world_fixture.h"

namespace {

using Engine::Vec2;
using Engine::Vec3;

struct SliceCase {
  const char* name;
  Vec3 scale;
  Engine::QuadSlicing slicing;
  int pieces;
  Vec2 cornerSize;  // world size of the first piece, at the quad's corner 0
  Vec2 cornerUv;    // the texture it shows, from (0, 0)
};
// GoogleTest finds this by its name and uses it to show a failing case by name instead of as raw
// bytes.
void PrintTo(const SliceCase& c, std::ostream* out) { *out << c.name; }

class QuadPiecesTest : public Testing::WorldTest, public ::testing::WithParamInterface<SliceCase> {};

const SliceCase SliceCases[] = {
    {"PlainStretchesTheWholeTexture", {10, 2, 1}, {}, 1, {10, 2}, {1, 1}},
    {"SlicedKeepsItsBandsAtTheirSize", {10, 2, 1}, {0.25f, 0.5f}, 9, {0.5f, 0.5f}, {0.25f, 0.25f}},
    {"SlicedNarrowerThanBothBandsShrinksThem", {10, 0.6f, 1}, {0.25f, 0.5f}, 6, {0.5f, 0.3f}, {0.25f, 0.25f}},
};

// A flat quad lying on the ground, its corner pieces as big as the slicing says, the middle
// stretching; the pieces cover the quad once over, with the texture running on across them.
TEST_P(QuadPiecesTest, AFlatQuadIsDrawnInPiecesThatCoverItOnce) {
  const SliceCase& c = GetParam();
  Engine::SceneObject& object = world.CreateObject("Quad");
  object.GetTransform().SetPosition({3, 1, -2});
  object.GetTransform().SetLocalScale(c.scale);
  auto& renderer = object.AddComponent<Engine::Renderer>(Engine::MeshKind::FlatQuad,
                                                         std::vector{Engine::MakeMaterial("m", {1, 1, 1})});
  renderer.SetSlicing(c.slicing);
  Engine::QuadCorners quad;
  ASSERT_TRUE(Engine::WorldQuadCorners(renderer, quad));
  // Nine is the most the cases need, three columns by three rows.
  Engine::QuadPiece pieces[9];
  const int count = Engine::QuadPieces(renderer, quad, pieces);
  ASSERT_EQ(count, c.pieces);

  const Engine::QuadPiece& first = pieces[0];
  EXPECT_EQ(first.corner[0], quad.corner[0]);
  // Corners 1 and 3 are the neighbours of corner 0, along the quad's width and depth; corner 2
  // lies opposite.
  EXPECT_NEAR((first.corner[1] - first.corner[0]).Length(), c.cornerSize.x, 1e-5f);
  EXPECT_NEAR((first.corner[3] - first.corner[0]).Length(), c.cornerSize.y, 1e-5f);
  EXPECT_EQ(first.uvMin, Vec2(0, 0));
  EXPECT_NEAR(first.uvMax.x, c.cornerUv.x, 1e-6f);
  EXPECT_NEAR(first.uvMax.y, c.cornerUv.y, 1e-6f);

  float area = 0;
  for (int i = 0; i < count; ++i) {
    area += (pieces[i].corner[1] - pieces[i].corner[0]).Length() * (pieces[i].corner[3] - pieces[i].corner[0]).Length();
    for (int k = 0; k < 4; ++k) EXPECT_EQ(pieces[i].corner[k].y, 1.0f) << "flat on the ground";
  }
  // The mesh has unit sides, so its area is the product of the scales. A missing piece or an
  // overlap would move the sum away from it.
  EXPECT_NEAR(area, c.scale.x * c.scale.y, 1e-4f);
  EXPECT_EQ(pieces[count - 1].corner[2], quad.corner[2]);
  EXPECT_EQ(pieces[count - 1].uvMax, Vec2(1, 1));
}

INSTANTIATE_TEST_SUITE_P(Slicings, QuadPiecesTest, ::testing::ValuesIn(SliceCases),
                         [](const ::testing::TestParamInfo<SliceCase>& info) { return std::string(info.param.name); });

}  // namespace
