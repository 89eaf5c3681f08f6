#include <string>
#include <utility>
#include <vector>

#include "core/corner_tile.h"
#include "core/falling_manager.h"
#include "core/road_splitter.h"
#include "core/tile_manager.h"
#include "road_cut_fixture.h"

namespace {

using Engine::BoxBounds;
using Engine::Vec3;
using Testing::Footprint;

constexpr float Near = 1e-4f;

void ExpectNear(Vec3 actual, Vec3 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, Near) << what;
  EXPECT_NEAR(actual.y, expected.y, Near) << what;
  EXPECT_NEAR(actual.z, expected.z, Near) << what;
}
void ExpectCovers(const Engine::SceneObject& piece, BoxBounds ground) {
  const BoxBounds footprint = Footprint(piece);
  EXPECT_NEAR(footprint.min.x, ground.min.x, Near) << piece.Name();
  EXPECT_NEAR(footprint.max.x, ground.max.x, Near) << piece.Name();
  EXPECT_NEAR(footprint.min.z, ground.min.z, Near) << piece.Name();
  EXPECT_NEAR(footprint.max.z, ground.max.z, Near) << piece.Name();
}

std::vector<std::string> Names(const std::vector<Engine::SceneObject*>& pieces) {
  std::vector<std::string> names;
  for (const Engine::SceneObject* piece : pieces) names.push_back(piece->Name());
  return names;
}

using RoadCutRowsTest = Testing::RoadCutTest;

TEST_F(RoadCutRowsTest, ARedTurnOnTheFirstCornerCutsItsOuterSideAndTheNextRoadsInnerSide) {
  RunnerOnCornerOf(0);
  CutAtOnce(0.3f);

  EXPECT_NEAR(Road().CurrentRoadWidth, 4.4, 1e-6);
  EXPECT_NEAR(Road().OverallCutLeft, 0.6, 1e-6);
  EXPECT_EQ(Road().OverallCutRight, 0);
  // The runner's corner moves onto the new line and narrows across, keeping its length.
  const CornerTile& corner = CornerOf(Roads()[0]);
  ExpectNear(corner.GetTransform().Position(), {0, 0, -0.3f}, "runner's corner");
  ExpectNear(corner.GetTransform().LocalScale(), {4.4f, 5, 5}, "runner's corner");
  ExpectNear(CornerOf(Roads()[1]).GetTransform().Position(), {15.3f, 0, -0.3f}, "next corner");

  const std::vector<Engine::SceneObject*> pieces = Fallings();
  ASSERT_GE(pieces.size(), 5u);
  // No third piece on the first road: its left side had lost nothing before this cut.
  EXPECT_EQ(Names({pieces.begin(), pieces.begin() + 5}),
            (std::vector<std::string>{"0_RowX_First", "1_RowX_Second", "3_RowZ_First", "4_RowZ_Second",
                                      "5_RowZ_Third"}));
  // The first piece runs along the whole corner, on the +z strip the corner gave up.
  ExpectNear(pieces[0]->GetTransform().Position(), {0, 0, 2.2f}, "first piece's centre");
  EXPECT_NEAR(pieces[0]->GetTransform().Yaw(), 90, Near);
  ExpectNear(pieces[0]->GetTransform().LocalScale(), {0.6f, 5, 5}, "first piece's size");
  ExpectCovers(*pieces[1], {{2.5f, 0, 1.9f}, {12.5f, 0, 2.5f}});
  // The right road loses its -x side: the forward filler's corner first, then along its tile, then
  // the whole of the next corner's side, turned a quarter so its texture runs along the strip.
  ExpectCovers(*pieces[2], {{12.5f, 0, 1.9f}, {13.1f, 0, 2.5f}});
  ExpectCovers(*pieces[3], {{12.5f, 0, 2.5f}, {13.1f, 0, 10.5f}});
  ExpectCovers(*pieces[4], {{12.5f, 0, 10.5f}, {13.1f, 0, 15.5f}});
  EXPECT_NEAR(pieces[4]->GetTransform().Yaw(), 90, Near);
  ExpectNear(pieces[4]->GetTransform().LocalScale(), {5, 5, 0.6f}, "third piece's size");
}

// The ground of the road from the runner's road onwards, as the runner's rays meet it.
std::vector<BoxBounds> RoadGround(const std::vector<TileManager::Road>& roads) {
  std::vector<BoxBounds> ground;
  for (const TileManager::Road& road : roads) {
    const auto& corner = static_cast<const CornerTile&>(*road[0]);
    ground.push_back(Testing::SolidBounds(corner.Object()));
    ground.push_back(Testing::SolidBounds(road[1]->Object()));
    for (const Engine::SceneObject* filler : {corner.BackFiller, corner.ForwardFiller})
      if (filler->ActiveInHierarchy()) ground.push_back(Testing::SolidBounds(*filler));
  }
  return ground;
}
double AreaOf(const std::vector<BoxBounds>& ground) {
  double area = 0;
  for (const BoxBounds& box : ground) area += Testing::Area(box);
  return area;
}
double OverlapWith(const BoxBounds& piece, const std::vector<BoxBounds>& ground) {
  double area = 0;
  for (const BoxBounds& box : ground) area += Testing::OverlapArea(piece, box);
  return area;
}

// Whatever the side, the road's direction and the turn's lateness, the pieces of a cut must be
// exactly the ground the road lost: none may lie on the road that remains (the runner could stand
// on it), and together they must cover what went.
TEST_F(RoadCutRowsTest, TheFallingPiecesAreExactlyTheGroundTheCutTookAway) {
  const struct {
    const char* what;
    std::vector<std::pair<int, float>> cuts;  // the runner's road, the hangover
  } cases[] = {
      {"early turn on a left corner", {{0, 0.3f}}},
      {"late turn on a left corner", {{0, -0.4f}}},
      {"late turn on a right corner", {{1, 0.3f}}},
      {"early turn on a right corner", {{1, -0.25f}}},
      {"cuts from both sides open the fillers", {{0, 0.3f}, {1, -0.4f}, {2, 0.2f}, {3, 0.35f}}},
      {"cuts from the right, then the left", {{0, -0.5f}, {1, -0.3f}, {2, 0.4f}, {3, -0.15f}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    world.LoadScene(Game::GameSceneName);
    world.Frame(Testing::FrameTime);
    for (const auto& [road, hangover] : c.cuts) {
      SCOPED_TRACE("cut at road " + std::to_string(road) + " by " + std::to_string(hangover));
      while (Road().CurrentRoadNumber() < road) Road().IncreaseCurrentRoadId();
      RunnerOnCornerOf(0);
      const std::vector<BoxBounds> before = RoadGround(Roads());
      CutAtOnce(hangover);
      const std::vector<BoxBounds> after = RoadGround(Roads());

      const float fallingWidth = 2 * std::abs(hangover);
      double fallen = 0;
      int beyondTheRoad = 0;
      for (const Engine::SceneObject* piece : Fallings()) {
        const BoxBounds footprint = Footprint(*piece);
        const Vec3 size = footprint.max - footprint.min;
        EXPECT_NEAR(std::min(size.x, size.z), fallingWidth, Near) << piece->Name();
        EXPECT_LT(OverlapWith(footprint, after), 1e-4) << piece->Name() << " lies on the road that remains";
        const double onOldRoad = OverlapWith(footprint, before);
        fallen += onOldRoad;
        if (onOldRoad < Testing::Area(footprint) - 1e-4) ++beyondTheRoad;
      }
      EXPECT_NEAR(fallen, AreaOf(before) - AreaOf(after), 1e-3);
      // Only the last road's third piece, along a next corner not laid yet, may reach past the road.
      EXPECT_LE(beyondTheRoad, 1);
      RunSeconds(4);  // this cut's pieces gone before the next
      ASSERT_TRUE(Fallings().empty());
    }
  }
}

// The runner reports the grade, but the cut follows from the hangover alone.
TEST_F(RoadCutRowsTest, AYellowAndARedTurnWithTheSameHangoverCutAlike) {
  const auto cutUnder = [&](float absoluteTolerance) {
    world.LoadScene(Game::GameSceneName);
    world.Frame(Testing::FrameTime);
    RoadSplitter::Instance()->SetTapTolerances(absoluteTolerance, 0);
    RunnerOnCornerOf(0);
    CutAtOnce(0.3f);
    std::vector<std::pair<std::string, BoxBounds>> shape;
    for (const Engine::SceneObject* piece : Fallings()) shape.emplace_back(piece->Name(), Footprint(*piece));
    for (const BoxBounds& box : RoadGround(Roads())) shape.emplace_back("road", box);
    return shape;
  };
  const auto yellow = cutUnder(0.2f);  // 0.2 <= 0.3 < 2 × 0.2
  const auto red = cutUnder(0.1f);     // 0.3 >= 2 × 0.1
  EXPECT_FALSE(yellow.empty());
  EXPECT_EQ(yellow, red);
}

TEST_F(RoadCutRowsTest, StripsOfAHundredthOrLessMakeNoPieceButAnOuterRowsFirst) {
  using Builder = void (FallingManager::*)(Vec3, float, float, float, float);
  const struct {
    const char* what;
    Builder build;
    float first, second, third;
    std::vector<std::string> made;
  } cases[] = {
      {"outer x", &FallingManager::CreateRowXFromOuter, 0.01f, 0.01f, 0.01f, {"0_RowX_First"}},
      {"inner x", &FallingManager::CreateRowXFromInner, 0.01f, 0.01f, 0.01f, {}},
      {"inner x, just over", &FallingManager::CreateRowXFromInner, 0.011f, 0.011f, 0.011f,
       {"0_RowX_First", "1_RowX_Second", "2_RowX_Third"}},
      {"outer z", &FallingManager::CreateRowZFromOuter, 0.01f, 0.02f, 0.01f, {"3_RowZ_First", "4_RowZ_Second"}},
      {"inner z, third only", &FallingManager::CreateRowZFromInner, 0.01f, 0.01f, 0.02f, {"5_RowZ_Third"}},
      {"inner z, first only", &FallingManager::CreateRowZFromInner, 0.02f, 0, -1, {"3_RowZ_First"}},
  };
  FallingManager& fallings = *FallingManager::Instance();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t before = Fallings().size();
    (fallings.*c.build)({20, 0, 20}, 0.5f, c.first, c.second, c.third);
    const std::vector<Engine::SceneObject*> all = Fallings();
    EXPECT_EQ(Names({all.begin() + static_cast<std::ptrdiff_t>(before), all.end()}), c.made);
  }
}

}  // namespace
