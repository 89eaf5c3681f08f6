#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/corner_tile.h"
#include "core/falling_piece.h"
#include "core/scenarios/road_cut_fixture.h"
#include "core/tile_manager.h"
#include "platform/math/affine.h"
#include "platform/render/renderer.h"
#include "presentation/material_manager.h"

namespace {

using Engine::Vec2;
using Engine::Vec3;

struct Placement {
  Vec2 scale, offset;
};

// A floor material's tiling and offset; a texture repeat is 5 world units.
Placement PlacementOf(const Engine::MaterialPtr& material) { return {material->baseTiling, material->baseOffset}; }

// What a piece's top face is drawn with now.
const Engine::MaterialPtr& FloorOf(const Engine::SceneObject& piece) {
  return piece.GetComponent<Engine::Renderer>()->SharedMaterial(Tile::FloorMaterial);
}

void ExpectPlaced(const Engine::MaterialPtr& material, Placement expected, const std::string& what) {
  ASSERT_TRUE(material) << what;
  constexpr float Near = 1e-5f;
  EXPECT_NEAR(material->baseTiling.x, expected.scale.x, Near) << what << " tiling u";
  EXPECT_NEAR(material->baseTiling.y, expected.scale.y, Near) << what << " tiling v";
  EXPECT_NEAR(material->baseOffset.x, expected.offset.x, Near) << what << " offset u";
  EXPECT_NEAR(material->baseOffset.y, expected.offset.y, Near) << what << " offset v";
}

class RoadMaterialsTest : public Testing::RoadCutTest {
 protected:
  MaterialManager& Keeper() { return *MaterialManager::Instance(); }
  const RoadMaterials& Shared() { return Keeper().Materials(); }
};

// --- the shared materials after a series of cuts ------------------------------------------

// Expected values in texture repeats, worked out by hand from the cut state: w the width left,
// L and R the widths cut off the left and the right, a the last strip's width and p (q) how far
// the cuts on its side had reached before it.
struct CutCase {
  std::string name;
  std::vector<float> hangovers;  // the cuts, in order, all on the first corner
  // TileFloor, CornerLeft, BackFillerLeft, ForwardFillerLeft, CornerRight, BackFillerRight,
  // ForwardFillerRight.
  std::vector<Placement> floors;
  // LeftFalling0..2, RightFalling0..2.
  std::vector<Placement> fallings;
};

class SharedTilingsTest : public RoadMaterialsTest, public testing::WithParamInterface<CutCase> {};

TEST_P(SharedTilingsTest, FollowTheCutState) {
  const CutCase& c = GetParam();
  RunnerOnCornerOf(0);
  for (float hangover : c.hangovers) CutAtOnce(hangover);
  if (c.hangovers.empty()) Keeper().UpdateRoadTilings();

  const RoadMaterials& m = Shared();
  const std::vector<std::pair<const char*, const Engine::MaterialPtr*>> floors = {
      {"TileFloor", &m.TileFloorMat},
      {"CornerLeftFloor", &m.CornerLeftFloorMat},
      {"BackFillerLeftFloor", &m.BackFillerLeftFloorMat},
      {"ForwardFillerLeftFloor", &m.ForwardFillerLeftFloorMat},
      {"CornerRightFloor", &m.CornerRightFloorMat},
      {"BackFillerRightFloor", &m.BackFillerRightFloorMat},
      {"ForwardFillerRightFloor", &m.ForwardFillerRightFloorMat}};
  for (std::size_t i = 0; i < floors.size(); ++i) ExpectPlaced(*floors[i].second, c.floors[i], floors[i].first);
  const std::vector<std::pair<const char*, const Engine::MaterialPtr*>> fallings = {
      {"LeftFalling0", &m.LeftFalling0Mat},   {"LeftFalling1", &m.LeftFalling1Mat},
      {"LeftFalling2", &m.LeftFalling2Mat},   {"RightFalling0", &m.RightFalling0Mat},
      {"RightFalling1", &m.RightFalling1Mat}, {"RightFalling2", &m.RightFalling2Mat}};
  for (std::size_t i = 0; i < fallings.size(); ++i)
    ExpectPlaced(*fallings[i].second, c.fallings[i], fallings[i].first);
}

const Placement Unit{{1, 1}, {0, 0}};

INSTANTIATE_TEST_SUITE_P(
    Cuts, SharedTilingsTest,
    testing::Values(
        // The uncut road's straight tiles and corners look as reset; the fillers have no length.
        CutCase{"NoCut",
                {},
                {Unit, Unit, {{0, 1}, {0, 0}}, {{1, 0}, {0, 0}}, Unit, {{0, 1}, {0, 0}}, {{1, 0}, {0, 0}}},
                {Unit, Unit, Unit, Unit, Unit, Unit}},
        // w 0.88, L 0.12, a 0.12, p 0.
        CutCase{"OneLeftCut",
                {0.3f},
                {{{0.88f, 1}, {0.12f, 0}},
                 {{0.88f, 0.88f}, {0.12f, 0.12f}},
                 {{0, 0.88f}, {0, 0.12f}},
                 {{0.88f, 0}, {0.12f, 0}},
                 {{0.88f, 0.88f}, {0.12f, 0}},
                 {{0.12f, 0.88f}, {0, 0}},
                 {{0.88f, 0.12f}, {0.12f, -0.12f}}},
                {{{1, 0.12f}, {0, 0}},
                 {{0.12f, 0.88f}, {0, 0.12f}},
                 {{0.12f, 1}, {0, 0}},
                 {{0, 0.12f}, {0, -0.12f}},
                 {{0.12f, 0.12f}, {0, -0.12f}},
                 {{0.12f, 1}, {0, 0}}}},
        // w 0.78, L 0.12, R 0.1, a 0.08, p 0.04.
        CutCase{"LeftAfterBothSides",
                {0.1f, -0.25f, 0.2f},
                {{{0.78f, 1}, {0.12f, 0}},
                 {{0.78f, 0.78f}, {0.12f, 0.12f}},
                 {{0.1f, 0.78f}, {-0.1f, 0.12f}},
                 {{0.78f, 0.1f}, {0.12f, -0.1f}},
                 {{0.78f, 0.78f}, {0.12f, 0.1f}},
                 {{0.12f, 0.78f}, {0, 0.1f}},
                 {{0.78f, 0.12f}, {0.12f, -0.12f}}},
                {{{0.96f, 0.08f}, {0.04f, 0.04f}},
                 {{0.08f, 0.88f}, {0.04f, 0.12f}},
                 {{0.08f, 1}, {0.04f, 0}},
                 {{0.04f, 0.08f}, {0, -0.12f}},
                 {{0.08f, 0.12f}, {0.04f, -0.12f}},
                 {{0.08f, 1}, {0.04f, 0}}}},
        // w 0.78, L 0.1, R 0.12, a 0.08, q 0.04.
        CutCase{"RightAfterBothSides",
                {-0.1f, 0.25f, -0.2f},
                {{{0.78f, 1}, {0.1f, 0}},
                 {{0.78f, 0.78f}, {0.1f, 0.1f}},
                 {{0.12f, 0.78f}, {-0.12f, 0.1f}},
                 {{0.78f, 0.12f}, {0.1f, -0.12f}},
                 {{0.78f, 0.78f}, {0.1f, 0.12f}},
                 {{0.1f, 0.78f}, {0, 0.12f}},
                 {{0.78f, 0.1f}, {0.1f, -0.1f}}},
                {{{0.04f, 0.08f}, {-0.04f, -0.12f}},
                 {{0.08f, 0.12f}, {-0.12f, -0.12f}},
                 {{0.08f, 1}, {-0.12f, 0}},
                 {{0.96f, 0.08f}, {0, 0.04f}},
                 {{0.08f, 0.88f}, {-0.12f, 0.12f}},
                 {{0.08f, 1}, {-0.12f, 0}}}}),
    [](const testing::TestParamInfo<CutCase>& info) { return info.param.name; });

// --- the texture stays where it was ----------------------------------------------------------

// A floor's top face as drawn: u along the piece's local x from its -x side, v along its local z
// from its -z side, then tiled and offset.
struct Floor {
  std::string name, texture;
  Engine::Affine world;
  Placement placement;

  static Floor Of(const Engine::SceneObject& piece) {
    const Engine::MaterialPtr& material = FloorOf(piece);
    return {piece.Name(), material->baseTexture, piece.GetTransform().World(), PlacementOf(material)};
  }
  bool Covers(Vec3 point) const {
    const Vec3 local = world.InversePoint(point);
    return std::abs(local.x) < 0.5f && std::abs(local.z) < 0.5f;
  }
  Vec2 TextureAt(Vec3 point) const {
    const Vec3 local = world.InversePoint(point);
    return {(local.x + 0.5f) * placement.scale.x + placement.offset.x,
            (local.z + 0.5f) * placement.scale.y + placement.offset.y};
  }
};

// The same place of a repeating texture.
bool SamePlace(Vec2 a, Vec2 b) {
  const auto wrapped = [](float d) { return std::abs(d - std::round(d)); };
  return wrapped(a.x - b.x) < 1e-3f && wrapped(a.y - b.y) < 1e-3f;
}

class TextureInPlaceTest : public RoadMaterialsTest {
 protected:
  // The top faces of the runner's road and those ahead.
  std::vector<Floor> RoadFloors() {
    std::vector<Floor> floors;
    for (const TileManager::Road& road : Roads()) {
      CornerTile& corner = CornerOf(road);
      floors.push_back(Floor::Of(corner.Object()));
      for (const Engine::SceneObject* filler : {corner.BackFiller, corner.ForwardFiller})
        if (filler->ActiveInHierarchy()) floors.push_back(Floor::Of(*filler));
      floors.push_back(Floor::Of(TileOf(road).Object()));
    }
    return floors;
  }

  // Samples across every floor after a cut, on the road left and on the strips falling away
  // (none has moved yet), must show the texture the road had there before the cut.
  void ExpectTextureInPlace(const std::vector<Floor>& before, const std::string& cut) {
    std::vector<Floor> after = RoadFloors();
    const std::size_t road = after.size();
    const std::vector<Engine::SceneObject*> strips = Fallings();
    ASSERT_FALSE(strips.empty()) << cut;
    for (Engine::SceneObject* piece : strips) after.push_back(Floor::Of(*piece));
    // The strip along the runner's own corner and its fillers (the floors listed before its
    // road's tile) shares its material with the strips along the corners ahead, which the tilings
    // fit: the runner's corner keeps its length, so along the run that strip is tiled like theirs.
    // Across, it is in place.
    std::size_t runnersCorner = 0;
    while (runnersCorner < before.size() && before[runnersCorner].name != "Tile") ++runnersCorner;
    constexpr float Across = 6;
    int covered = 0;
    for (std::size_t k = 0; k < after.size(); ++k) {
      const Floor& floor = after[k];
      const bool alongCorner = k >= road && floor.name.ends_with("_First");
      for (float i = 0.5f; i < Across; ++i)
        for (float j = 0.5f; j < Across; ++j) {
          const Vec3 local{i / Across - 0.5f, 0.5f, j / Across - 0.5f};
          const Vec3 point = floor.world.ApplyToPoint(local);
          const Floor* was = nullptr;
          for (const Floor& old : before)
            if (old.Covers(point) && (!was || old.texture == floor.texture)) was = &old;
          // The last road's strip reaches over where the next corner is still to be laid.
          if (!was) continue;
          ++covered;
          const Vec2 now = floor.TextureAt(point), then = was->TextureAt(point);
          EXPECT_EQ(floor.texture, was->texture) << cut << ": " << floor.name << " over " << was->name;
          const bool acrossOnly = alongCorner && static_cast<std::size_t>(was - before.data()) < runnersCorner;
          EXPECT_TRUE(SamePlace(now, acrossOnly ? Vec2{then.x, now.y} : then))
              << cut << ": " << floor.name << " shows (" << now.x << ", " << now.y << ") where " << was->name
              << " showed (" << then.x << ", " << then.y << ") at (" << point.x << ", " << point.z << ")";
        }
    }
    EXPECT_GT(covered, static_cast<int>(0.75f * Across * Across * static_cast<float>(after.size()))) << cut;
  }
};

// Every kind of cut the runner's corner can take, one road after another: a left corner cut on its
// outer side, a right corner's late turn, a left corner's late turn, a right corner cut on its
// outer side. The later cuts find fillers in the corners ahead.
TEST_F(TextureInPlaceTest, ACutMovesNoTextureOnTheRoadLeftNorOnTheStripsFallingAway) {
  const std::vector<std::pair<const char*, float>> cuts = {
      {"left corner, outer side", 0.3f},
      {"right corner, late turn", 0.25f},
      {"left corner, late turn", -0.2f},
      {"right corner, outer side", -0.15f}};
  for (std::size_t i = 0; i < cuts.size(); ++i) {
    if (i > 0) Road().IncreaseCurrentRoadId();
    RunnerOnCornerOf(0);
    const std::vector<Floor> before = RoadFloors();
    CutAtOnce(cuts[i].second);
    ExpectTextureInPlace(before, cuts[i].first);
    // The strips fall and go back to their pools before the next cut.
    for (int frame = 0; frame < 120; ++frame) world.Frame(Testing::FrameTime);
  }
}

// --- pieces that keep their look ------------------------------------------------------------

TEST_F(RoadMaterialsTest, APassedPieceAndTheCornersCutUnderTheRunnerKeepTheirLookThroughLaterCuts) {
  // The runner passes the first tile, then turns on the next corners.
  StandOn(TileOf(Roads()[0]).Object());
  StepAway();
  const Engine::MaterialPtr passed = FloorOf(TileOf(Roads()[0]).Object());
  ASSERT_NE(passed, Shared().TileFloorMat);
  const auto cutOnNextCorner = [&](float hangover) -> const CornerTile& {
    Road().IncreaseCurrentRoadId();
    RunnerOnCornerOf(0);
    CutAtOnce(hangover);
    return CornerOf(Roads()[0]);
  };

  // A late turn on a right corner and one on a left corner: L 0.1, then R 0.08.
  const CornerTile& late = cutOnNextCorner(0.25f);
  ExpectPlaced(FloorOf(late.Object()), {{1, 1}, {0, 0}}, "late turn: the corner as it was");
  cutOnNextCorner(-0.2f);
  // A right corner narrowed under the runner: w 0.76, R 0.14 (q 0.08); it keeps its length of
  // 0.82, and so does its back filler, the gap of the left cut (0.1).
  const CornerTile& cut = cutOnNextCorner(-0.15f);
  const Placement cutCorner{{0.76f, 0.82f}, {0.1f, 0.08f}}, cutFiller{{0.1f, 0.82f}, {0, 0.08f}};
  ExpectPlaced(FloorOf(cut.Object()), cutCorner, "the cut corner's own floor");
  ExpectPlaced(FloorOf(*cut.BackFiller), cutFiller, "its back filler's own floor");

  cutOnNextCorner(0.1f);
  ExpectPlaced(Shared().TileFloorMat, {{0.72f, 1}, {0.14f, 0}}, "the shared floor moves on");
  ExpectPlaced(passed, {{1, 1}, {0, 0}}, "the passed tile");
  ExpectPlaced(FloorOf(late.Object()), {{1, 1}, {0, 0}}, "the late turn's corner");
  ExpectPlaced(FloorOf(cut.Object()), cutCorner, "the cut corner");
  ExpectPlaced(FloorOf(*cut.BackFiller), cutFiller, "its back filler");
}

TEST_F(RoadMaterialsTest, AReviveTakesThePassedCopiesBackToTheUncutLook) {
  RunnerOnCornerOf(0);
  CutAtOnce(0.3f);
  StandOn(TileOf(Roads()[0]).Object());
  StepAway();
  const Engine::MaterialPtr passed = FloorOf(TileOf(Roads()[0]).Object());
  ExpectPlaced(passed, {{0.88f, 1}, {0.12f, 0}}, "passed after the cut");

  Road().RestoreRoad();
  ExpectPlaced(passed, {{1, 1}, {0, 0}}, "restored");
  ExpectPlaced(Shared().CornerRightFloorMat, {{1, 1}, {0, 0}}, "the shared corner");
}

TEST_F(RoadMaterialsTest, TheFirstFrameOfAReloadForgetsTheCopiesOfTheLastLoadAndUndoesItsCuts) {
  RunnerOnCornerOf(0);
  CutAtOnce(0.3f);
  StandOn(TileOf(Roads()[0]).Object());
  StepAway();
  StandOn(CornerOf(Roads()[1]).Object());
  StepAway();
  // The cut corner's and its back filler's, the passed tile's, the passed corner's and its fillers'.
  ASSERT_EQ(Keeper().PastFloorMaterials().size(), 6u);

  // The list outlives the scene that made the copies; the new scene's first reset finds their
  // pieces gone.
  world.LoadScene(Game::GameSceneName);
  world.Frame(Testing::FrameTime);
  EXPECT_EQ(Keeper().PastFloorEntries(), 0u);
  ExpectPlaced(Shared().TileFloorMat, {{1, 1}, {0, 0}}, "the shared floor");
  ExpectPlaced(Shared().LeftFalling1Mat, {{1, 1}, {0, 0}}, "a falling floor");
}

}  // namespace
