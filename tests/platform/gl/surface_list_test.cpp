/*
 * Builds vertices and batches from the world's renderers for a given eye, then checks which faces
 * are sent, how they are wound and lit, how textures lie on them and in what order they are drawn.
 * Tests add objects through the fixture, set everything on them before calling Build, and read the
 * flat float array back through small accessors. A batch is a range of that array counted in
 * vertices, six to a face, so loops over faces step by six. The tests make no GL calls of their
 * own: winding on screen is worked out by projecting the vertices.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/gl/surface_list.h"
#include "platform/math/vec2.h"
#include "platform/render/material.h"
#include "platform/render/render_list.h"
#include "platform/render/renderer.h"
#include "platform/render/view_math.h"
#include "platform/scene/scene_object.h"
#include "support/world_fixture.h"

namespace {

using Engine::MakeMaterial;
using Engine::MaterialPtr;
using Engine::MeshKind;
using Engine::SurfaceList;
using Engine::Vec3;

// Within a vertex, floats 0 to 2 are the position, 3 to 5 the normal and 6 and 7 the texture
// coordinates; the accessors below rely on that order.
constexpr int Stride = SurfaceList::FloatsPerVertex;

Vec3 PositionAt(const std::vector<float>& v, int vertex) {
  return {v[std::size_t(vertex * Stride)], v[std::size_t(vertex * Stride + 1)], v[std::size_t(vertex * Stride + 2)]};
}
Vec3 NormalAt(const std::vector<float>& v, int vertex) {
  return {v[std::size_t(vertex * Stride + 3)], v[std::size_t(vertex * Stride + 4)], v[std::size_t(vertex * Stride + 5)]};
}
Engine::Vec2 UvAt(const std::vector<float>& v, int vertex) {
  return {v[std::size_t(vertex * Stride + 6)], v[std::size_t(vertex * Stride + 7)]};
}
float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Every named texture gets the same id, so the tests tell draws apart by their material pointer,
// not by texture.
std::uint32_t TextureIdOf(const std::string& name) { return name.empty() ? 1 : 2; }

class SurfaceListTest : public Testing::WorldTest {
 protected:
  SurfaceList list;

  // A box takes its sides from the first material and its top from the second, or both from the
  // first when it is the only one. Yaw is in degrees.
  Engine::Renderer& Add(MeshKind mesh, Vec3 position, Vec3 scale, std::vector<MaterialPtr> materials, float yaw = 0) {
    Engine::SceneObject& object = world.CreateObject("Surface");
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetLocalScale(scale);
    object.GetTransform().SetLocalYaw(yaw);
    return object.AddComponent<Engine::Renderer>(mesh, std::move(materials));
  }
  void Build(Vec3 eye) { list.Build(world.System<Engine::RenderList>().Renderers(), eye, TextureIdOf); }
  // The middle of each face (six vertices) of a batch, in draw order.
  std::vector<Vec3> FaceMiddles(const SurfaceList::Batch& batch) const {
    std::vector<Vec3> middles;
    for (int face = batch.first; face < batch.first + batch.count; face += 6) {
      // The two corners on the diagonal come twice and the other two once, but each pair averages
      // to the middle, so the mean of all six is still the face's middle.
      Vec3 sum;
      for (int k = 0; k < 6; ++k) sum += PositionAt(list.Vertices(), face + k);
      middles.push_back(sum / 6);
    }
    return middles;
  }
};

struct MeshCase {
  const char* name;
  MeshKind mesh;
  Vec3 scale;
  float yaw;
  Vec3 eye;
  // Counts quads of six vertices, so a sliced face counts as its nine pieces.
  int facesShown;
  Engine::QuadSlicing slicing = {};
};
void PrintTo(const MeshCase& c, std::ostream* out) { *out << c.name; }

class SurfaceWindingTest : public SurfaceListTest, public ::testing::WithParamInterface<MeshCase> {};

// A view from above, behind and to the side, as the game's camera sees a box.
constexpr Vec3 GameEye{-8, 18, -14};

// The eye sees a box side only from beyond its plane. Unturned, the 5 x 5 x 10 box reaches 2.5,
// 2.5 and 5 from its middle, and the eye is past it on all three axes: three faces. At a yaw of 30
// the eye's place along the box's own x is about 0.07, within 2.5, so neither x side shows and two
// faces are left.
const MeshCase MeshCases[] = {
    {"BoxShowsItsTopAndTheTwoSidesTowardsTheEye", MeshKind::Box, {5, 5, 10}, 0, GameEye, 3},
    {"BoxTurnedAQuarter", MeshKind::Box, {5, 5, 10}, 90, GameEye, 3},
    {"BoxMirroredAcross", MeshKind::Box, {-5, 5, 10}, 0, GameEye, 3},
    {"BoxMirroredOnEveryAxis", MeshKind::Box, {-5, -5, -10}, 0, GameEye, 3},
    {"BoxTurnedPartWayShowsItsTopAndTheOneSideTurnedToTheEye", MeshKind::Box, {5, 5, 10}, 30, GameEye, 2},
    {"BoxAroundTheEyeShowsNothing", MeshKind::Box, {50, 50, 50}, 0, GameEye, 0},
    {"QuadFacingTheEye", MeshKind::Quad, {2, 2, 1}, 0, GameEye, 1},
    {"QuadTurnedAwayIsCulled", MeshKind::Quad, {2, 2, 1}, 180, GameEye, 0},
    {"QuadMirroredStillShowsItsFront", MeshKind::Quad, {-2, 2, 1}, 0, GameEye, 1},
    {"QuadWithNoDepth", MeshKind::Quad, {2, 2, 0}, 0, GameEye, 1},
    {"FlatQuadSeenFromAbove", MeshKind::FlatQuad, {2, 2, 0}, 90, GameEye, 1},
    {"FlatQuadSeenFromBelowIsCulled", MeshKind::FlatQuad, {2, 2, 0}, 0, {-8, -18, -14}, 0},
    {"SlicedFlatQuadInNinePieces", MeshKind::FlatQuad, {6, 2, 0}, 90, GameEye, 9, {0.25f, 0.5f}},
    {"SlicedQuadMirrored", MeshKind::Quad, {-6, 2, 1}, 0, GameEye, 9, {0.25f, 0.5f}},
};

// What GL's back-face culling keeps (anticlockwise on screen) must be every face that is sent, and
// every face sent must be one turned to the eye: nothing vanishes and nothing is wasted.
TEST_P(SurfaceWindingTest, EveryFaceSentIsWoundAnticlockwiseAndTurnedToTheEye) {
  const MeshCase& c = GetParam();
  Add(c.mesh, {0, 0, 0}, c.scale, {MakeMaterial("Sides", {0.3f, 0.3f, 0.5f}), MakeMaterial("Top", {1, 1, 1})}, c.yaw)
      .SetSlicing(c.slicing);
  Build(c.eye);

  const Engine::Mat4 view = Engine::ViewProjection(c.eye, Vec3{0, 0, 0} - c.eye, 40, 9.0f / 16, 0.5f, 300);
  const std::vector<float>& v = list.Vertices();
  const int vertexCount = int(v.size()) / Stride;
  // The exact count also keeps the loop below from passing on an empty list when faces were
  // expected.
  EXPECT_EQ(vertexCount, c.facesShown * 6);
  for (int t = 0; t + 2 < vertexCount; t += 3) {
    const Vec3 a = view.ProjectPoint(PositionAt(v, t)), b = view.ProjectPoint(PositionAt(v, t + 1)),
               d = view.ProjectPoint(PositionAt(v, t + 2));
    // Twice the triangle's signed area, positive when anticlockwise with y up: (0,0), (1,0), (0,1)
    // gives 1 * 1 - 0 * 0 = 1.
    const float area = (b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y);
    EXPECT_GT(area, 0) << "triangle " << t / 3 << " is wound clockwise on screen and would be culled";
    // Shapes with no depth are held to the count and the winding only.
    if (c.scale.z != 0) {
      EXPECT_GT(Dot(NormalAt(v, t), c.eye - PositionAt(v, t)), 0) << "triangle " << t / 3 << " is lit from behind";
    }
  }
}

// The case names become part of the test names, so they must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Meshes, SurfaceWindingTest, ::testing::ValuesIn(MeshCases),
                         [](const ::testing::TestParamInfo<MeshCase>& info) { return std::string(info.param.name); });

TEST_F(SurfaceListTest, OpaqueDrawsGoTopsFirstNearestFirstOnePerMaterialThenSeeThroughOnesFromTheFarthest) {
  const MaterialPtr sides = MakeMaterial("Sides", {0.3f, 0.3f, 0.5f});
  const MaterialPtr floor = MakeMaterial("Floor", {1, 1, 1}, "Stripes");
  const MaterialPtr figure = MakeMaterial("Figure", {1, 0.5f, 0});
  const MaterialPtr zone = MakeMaterial("Zone", {0.4f, 0.9f, 0.4f, 0.6f});
  const MaterialPtr glass = MakeMaterial("Glass", {0.8f, 0.8f, 1, 0.3f});
  // A row of boxes ten apart, made out of order, and a small figure standing on the nearest.
  for (float z : {40.0f, 10.0f, 30.0f, 20.0f, 0.0f}) Add(MeshKind::Box, {0, 0, z}, {5, 5, 5}, {sides, floor});
  // It stands from 2.5 to 3.5, nearer the eye than the box beneath it, which is why its material
  // leads both the tops and the sides.
  Add(MeshKind::Box, {0, 3, 0}, {0.5f, 1, 0.5f}, {figure});
  for (float z : {10.0f, 30.0f, 20.0f}) Add(MeshKind::FlatQuad, {0, 2.6f, z}, {2, 2, 0}, {zone});
  Add(MeshKind::FlatQuad, {0, 2.6f, 25}, {2, 2, 0}, {glass});
  Build({0, 20, -20});

  const std::vector<SurfaceList::Batch>& batches = list.Batches();
  ASSERT_EQ(list.OpaqueBatchCount(), 4u) << "tops: the figure's, the floors; sides: the figure's, the row's";
  const Engine::Material* const expected[4] = {figure.get(), floor.get(), figure.get(), sides.get()};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(batches[i].material, expected[i]) << "batch " << i;
    EXPECT_FALSE(batches[i].transparent);
    const bool tops = i < 2;
    // Below the first box's 0, so the first face always passes.
    float lastBox = -1;
    for (int face = batches[i].first; face < batches[i].first + batches[i].count; face += 6)
      EXPECT_EQ(NormalAt(list.Vertices(), face).y == 1, tops) << "batch " << i << " mixes tops and sides";
    // Faces of one box lie within 2.5 of its middle, so the boxes' order reads from the faces'.
    for (Vec3 middle : FaceMiddles(batches[i])) {
      // The box at 20 shows its near side at 17.5, and 1.75 rounds to 2, the same as its top.
      const float box = std::round(middle.z / 10);
      EXPECT_GE(box, lastBox) << "batch " << i << " goes back towards the eye";
      lastBox = box;
    }
  }

  // The zones at 30 and 20 share a material but the glass at 25 lies between them, so three draws.
  ASSERT_EQ(batches.size(), 7u);
  // Batch 4 is the zone at 30, batch 5 the glass, and batch 6 the zones at 20 and 10 together, as
  // no other material comes between those.
  std::vector<float> zs;
  for (std::size_t i = 4; i < batches.size(); ++i) {
    EXPECT_TRUE(batches[i].transparent);
    for (Vec3 middle : FaceMiddles(batches[i])) zs.push_back(middle.z);
  }
  EXPECT_EQ(zs, (std::vector<float>{30, 25, 20, 10}));
  EXPECT_EQ(batches[5].material, glass.get());
}

// The road's floor tilings count on it: u runs along the box's own x from its -x side and v along
// its own z from its -z side, however the box is turned or mirrored.
TEST_F(SurfaceListTest, ABoxTopsTextureFollowsItsOwnAxes) {
  // Each box a floor of its own, so each top is a draw of its own.
  std::vector<std::pair<const Engine::Material*, const Engine::Renderer*>> boxes;
  for (float yaw : {0.0f, 90.0f, -90.0f})
    for (float scaleX : {5.0f, -5.0f}) {
      const MaterialPtr floor = MakeMaterial("Floor", {1, 1, 1}, "floor");
      // Yaw and scale double as coordinates, x at -90, 0 or 90 and z at -100 or 100, so no two
      // boxes touch.
      const Vec3 place{yaw, 0, 20 * scaleX};
      boxes.push_back({floor.get(), &Add(MeshKind::Box, place, {scaleX, 5, 10}, {floor, floor}, yaw)});
    }
  Build(GameEye);
  int tops = 0;
  for (const SurfaceList::Batch& batch : list.Batches()) {
    // The sides use the same material as the top here, so only this flag tells them apart.
    if (!batch.top) continue;
    ++tops;
    const auto drawn = std::find_if(boxes.begin(), boxes.end(), [&](const auto& b) { return b.first == batch.material; });
    ASSERT_NE(drawn, boxes.end());
    const Engine::Transform& transform = drawn->second->GetTransform();
    for (int vertex = batch.first; vertex < batch.first + batch.count; ++vertex) {
      // Undoes the turn, scale and mirroring, giving a place from -0.5 to 0.5 on the unit box;
      // adding a half gives the expected 0 to 1. On an unturned box scaled by -5, the edge 2.5
      // towards world +x is local -0.5, so u is 0 there.
      const Vec3 local = transform.InverseTransformPoint(PositionAt(list.Vertices(), vertex));
      const Engine::Vec2 uv = UvAt(list.Vertices(), vertex);
      const std::string box = "yaw " + std::to_string(transform.LocalYaw()) + ", scale " +
                              std::to_string(transform.LocalScale().x);
      EXPECT_NEAR(uv.x, local.x + 0.5f, 1e-5f) << box;
      EXPECT_NEAR(uv.y, local.z + 0.5f, 1e-5f) << box;
    }
  }
  // Three yaws by two scales; without this, a top that was never sent would go unnoticed.
  EXPECT_EQ(tops, 6);
}

// NaN compares false with everything, so a sort by distance that let one in would have no
// consistent order and could misplace the finite surfaces too.
TEST_F(SurfaceListTest, ASurfaceWhoseTransformWentToNanBreaksNeitherTheOrderNorTheOthers) {
  const MaterialPtr sides = MakeMaterial("Sides", {0.3f, 0.3f, 0.5f});
  const MaterialPtr zone = MakeMaterial("Zone", {0.4f, 0.9f, 0.4f, 0.6f});
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (int i = 0; i < 40; ++i) {
    // Of 0 to 39, the 14 multiples of three become NaN, which leaves the 26 finite zones expected
    // below.
    const float z = i % 3 == 0 ? nan : float(i);
    Add(MeshKind::Box, {0, 0, z}, {1, 1, 1}, {sides});
    Add(MeshKind::FlatQuad, {0, 0.6f, z}, {1, 1, 0}, {zone});
  }
  Build({0, 20, -20});

  ASSERT_EQ(list.Batches().size(), 3u) << "the boxes' tops, their sides, the zones";
  std::vector<Vec3> middles = FaceMiddles(list.Batches()[2]);
  ASSERT_EQ(middles.size(), 26u) << "every finite zone is drawn";
  // Farthest first with no repeats: 38, 37, 35 and so on down to 1.
  for (std::size_t i = 1; i < middles.size(); ++i) EXPECT_GT(middles[i - 1].z, middles[i].z);
}

}  // namespace
