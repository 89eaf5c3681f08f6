/*
 * Loads the game scene and watches its road generator lay, extend, trim and restore the road. A
 * test that needs its own sequences or settings puts them in before the scene loads, because the
 * road is laid in the first frame after the load. From then on the tests read the live road
 * through the fixture and move it along by advancing the current road number and by standing on
 * and stepping off pieces, which fires their triggers. Leaving a corner may decide on the next
 * sequence, entering one may remove the oldest road, and a revive undoes the cuts.
 */
#include <algorithm>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/event_manager.h"
#include "core/game_assets.h"
#include "core/perfect_zone.h"
#include "core/player.h"
#include "core/road_splitter.h"
#include "game/falling_templates.h"
#include "game/road_templates.h"
#include "game/scenery_templates.h"
#include "platform/random.h"
#include "platform/render/renderer.h"
#include "platform/scene/ref.h"
#include "presentation/material_manager.h"
#include "road_scene_fixture.h"
#include "scoring/score_manager.h"

namespace {

using Engine::Vec3;
using Testing::FixedSequence;
using Testing::RandomSequence;

class RoadGenerationTest : public Testing::RoadSceneTest {
 protected:
  // Straight tiles alone, in road order, so the result can be compared directly with the authored
  // segments; corners add no entry.
  std::vector<float> Lengths() {
    std::vector<float> lengths;
    for (const auto& road : Roads()) lengths.push_back(TileOf(road).GetLength());
    return lengths;
  }
};

TEST_F(RoadGenerationTest, TheShippedSceneLaysTheRoadBeforeTheFirstTap) {
  StartScene();
  EXPECT_GE(Road().numberOfActiveRoads, 13);
  const std::vector<std::string> falling(Game::FallingTemplates::Names.begin(),
                                         Game::FallingTemplates::Names.end());
  EXPECT_EQ(GameAssets::I()->FallingTemplates, falling) << "in the falling pieces' index order";
  EXPECT_EQ(GameAssets::I()->Background,
            (std::vector<std::string>{Game::SceneryTemplates::FloatingIsland, Game::SceneryTemplates::PineIsland,
                                      Game::SceneryTemplates::CrystalRock, Game::SceneryTemplates::Boulders}));

  // The next run's load builds a fresh road from the start.
  // A handle, not an address: the new manager may well be allocated where the old one was.
  const Engine::Ref<TileManager> first = &Road();
  // Moves the count off zero, so that the zero checked after the reload can only come from a new
  // manager.
  Road().IncreaseCurrentRoadId();
  world.LoadScene(Game::GameSceneName);
  world.Frame(Testing::FrameTime);
  EXPECT_FALSE(first) << "the old road generator survived the reload";
  EXPECT_GE(Road().numberOfActiveRoads, 13);
  EXPECT_EQ(Road().CurrentRoadNumber(), 0);
  EXPECT_EQ(CornerOf(Roads()[0]).GetTransform().Position(), Vec3(0, 0, 0));
}

TEST_F(RoadGenerationTest, TheRoadStartsWithALeftCornerAtTheOriginAndAlternates) {
  UseSequences({FixedSequence({10, 8})});
  StartScene();
  const auto roads = Roads();
  // A corner is 5 by 5, so a tile's centre lies 2.5 plus half its length beyond the corner's, and
  // the next corner lies 5 plus the whole length beyond. With length 10 that gives 2.5 + 5 = 7.5
  // and 5 + 10 = 15 along x; with length 8 it gives 6.5 and 13 along z. The third road has used up
  // both segments and starts again at 10, so its tile is at 15 + 7.5 = 22.5.
  const struct {
    Vec3 corner, tile;
    bool isLeft;
    float yaw, length;
  } expected[] = {
      {{0, 0, 0}, {7.5f, 0, 0}, true, 90, 10},
      {{15, 0, 0}, {15, 0, 6.5f}, false, 0, 8},
      {{15, 0, 13}, {22.5f, 0, 13}, true, 90, 10},
  };
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE("road " + std::to_string(i));
    const CornerTile& corner = CornerOf(roads[i]);
    const Tile& tile = TileOf(roads[i]);
    EXPECT_EQ(corner.GetTransform().Position(), expected[i].corner);
    EXPECT_EQ(tile.GetTransform().Position(), expected[i].tile);
    EXPECT_EQ(corner.IsInLeftRoad, expected[i].isLeft);
    EXPECT_EQ(tile.IsInLeftRoad, expected[i].isLeft);
    EXPECT_EQ(corner.GetTransform().Yaw(), expected[i].yaw);
    EXPECT_EQ(tile.GetTransform().Yaw(), expected[i].yaw);
    // Length is on the local z axis for both kinds of road; the yaw of 90 is what turns a left
    // road's length along world x.
    EXPECT_EQ(tile.GetTransform().LocalScale(), Vec3(5, 5, expected[i].length));
  }
}

TEST_F(RoadGenerationTest, FixedSequencesKeepTheirOrderAndTheListStartsOverAfterItsLast) {
  UseSequences({FixedSequence({7, 3, 5}), FixedSequence({4})});
  StartScene();
  // One pass over both sequences gives 3 + 1 = 4 roads. Three passes give 12, one short of 13, so
  // the three-segment sequence is begun again and finished, which makes 15 rather than 13.
  EXPECT_EQ(Lengths(), (std::vector<float>{7, 3, 5, 4, 7, 3, 5, 4, 7, 3, 5, 4, 7, 3, 5}))
      << "whole sequences until at least 13 roads";
}

TEST_F(RoadGenerationTest, ARandomSequenceComesInEveryOrderAndStaysAsAuthored) {
  const auto sequence = RandomSequence({3, 4, 5});
  UseSequences({sequence});
  Game::RegisterGameScene(world, data);
  // Three different lengths have 3! = 6 orders. The loop ends as soon as all six have been seen
  // and gives up after 20 seeds.
  std::set<std::vector<float>> orders;
  for (std::uint64_t seed = 1; seed <= 20 && orders.size() < 6; ++seed) {
    // Seeded before the load, since the order is drawn while the road is laid in the frame that
    // follows.
    Engine::Random::Seed(seed);
    world.LoadScene(Game::GameSceneName);
    world.Frame(Testing::FrameTime);
    const std::vector<float> lengths = Lengths();
    // Stops the test here if a sequence was laid in part, because the slices of three below would
    // then run past the end of the list.
    ASSERT_EQ(lengths.size() % 3, 0u);
    for (std::size_t i = 0; i < lengths.size(); i += 3) {
      std::vector<float> order(lengths.begin() + static_cast<std::ptrdiff_t>(i),
                               lengths.begin() + static_cast<std::ptrdiff_t>(i + 3));
      EXPECT_TRUE(std::is_permutation(order.begin(), order.end(), sequence->Segments.begin()));
      orders.insert(order);
    }
  }
  EXPECT_EQ(orders.size(), 6u);
  // The shuffle must not reach the shared authored list, or later runs would start from an order
  // nobody wrote.
  EXPECT_EQ(sequence->Segments, (std::vector<float>{3, 4, 5}));
}

TEST_F(RoadGenerationTest, AMissingSequenceStopsTheSpawnWhereItIs) {
  // The null stands second, so the three roads of the first sequence are already laid when the
  // spawn meets it, and they stay.
  UseSequences({FixedSequence({6, 6, 6}), nullptr});
  LoadScene();
  world.Frame(Testing::FrameTime);
  // The exception ends up as one log entry for the failed start, and the frame itself still
  // completes.
  EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Start of \"TileManager\" failed: Sequence is null"), 1);
  EXPECT_EQ(Road().numberOfActiveRoads, 3);
}

// The corners' triggers do the road's housekeeping as the runner's body passes them. A sequence
// decided on is laid a road a frame, and is not decided on again while it comes.
TEST_F(RoadGenerationTest, LeavingACornerLaysTheNextSequenceOnceTwelveRoadsRemain) {
  // The segments add up to 2 + 11 = 13, so the start uses each sequence exactly once and the next
  // one due is the pair 6, 7.
  UseSequences({FixedSequence({6, 7}), FixedSequence(std::vector<float>(11, 6))});
  StartScene();
  ASSERT_EQ(Road().numberOfActiveRoads, 13);
  Player& player = *Player::Instance();

  // Set by hand, so that the corner's exit trigger has something to clear.
  player.TurnedOnCurrentLine = true;
  StandOn(CornerOf(Roads()[0]).Object());
  StepAway();
  EXPECT_FALSE(player.TurnedOnCurrentLine) << "leaving a corner allows the next tap";
  EXPECT_EQ(Road().numberOfActiveRoads, 13) << "13 roads remain from the runner's";

  // With the runner on road 1, the roads from its own onwards number 13 - 1 = 12, which is the
  // count that lets the next exit ask for more.
  Road().IncreaseCurrentRoadId();
  StandOn(CornerOf(Roads()[1]).Object());
  EXPECT_EQ(Road().numberOfActiveRoads, 13) << "entering lays nothing";
  StepAway();
  EXPECT_EQ(Road().numberOfActiveRoads, 13) << "12 remained: the next sequence is laid from the next frame";
  Road().TrySpawnSequence();  // as leaving another corner in the same frame would
  std::vector<int> laid;
  for (int frame = 0; frame < 3; ++frame) {
    world.Frame(Testing::FrameTime);
    laid.push_back(Road().numberOfActiveRoads);
  }
  // Two segments take two frames, 13 to 14 to 15, and the third frame adds nothing. Had the second
  // request counted, laying would have gone on to 16.
  EXPECT_EQ(laid, (std::vector<int>{14, 15, 15})) << "a road a frame, and the sequence decided on once";
  const std::vector<float> lengths = Lengths();
  // The last 6 of the long sequence, then the new pair in its authored order.
  EXPECT_EQ(std::vector<float>(lengths.end() - 3, lengths.end()), (std::vector<float>{6, 6, 7}));
}

TEST_F(RoadGenerationTest, LeavingACornerFreezesItsFloorUnlessACutUnderTheRunnerAlreadyDid) {
  UseSequences({FixedSequence({10, 8})});
  StartScene();
  const auto roads = Roads();
  auto ownsFloor = [](const Engine::SceneObject& object) {
    return object.GetComponent<Engine::Renderer>()->HasOwnCopy(Tile::FloorMaterial);
  };

  // A late turn on this corner copies only its own floor; leaving it must not copy the rest.
  CornerTile& cut = CornerOf(roads[1]);
  // Road 1 begins with a right corner, where a positive hangover is a late turn. The inner call
  // narrows the road and returns the width that falls, which the corner needs for its own cut.
  cut.SplitAsCurrent(0.3f, Road().ChangeRoadWidth(0.3f));
  StandOn(cut.Object());
  StepAway();
  EXPECT_TRUE(ownsFloor(cut.Object()));
  EXPECT_FALSE(ownsFloor(*cut.BackFiller));
  EXPECT_FALSE(ownsFloor(*cut.ForwardFiller));

  CornerTile& passed = CornerOf(roads[2]);
  StandOn(passed.Object());
  StepAway();
  EXPECT_TRUE(ownsFloor(passed.Object()));
  EXPECT_TRUE(ownsFloor(*passed.BackFiller));
  EXPECT_TRUE(ownsFloor(*passed.ForwardFiller));
  // One copy from the cut corner and three from the one merely passed (the corner and its two
  // fillers).
  EXPECT_EQ(MaterialManager::Instance()->PastFloorMaterials().size(), 4u) << "every copy is listed once";
}

TEST_F(RoadGenerationTest, EnteringACornerRemovesTheOldestRoadWhichDisappearsWithItsFloor) {
  UseSequences({FixedSequence(std::vector<float>(20, 6))});
  // Set before the scene starts, so that the pieces are made with the short time.
  data.road.tileDisappearTime = 0.5f;
  StartScene();
  const std::vector<TileManager::Road> roads = Roads();
  const TileManager::Road& oldest = roads[0];
  // Passing a tile gives it its own floor, which must not outlive it.
  StandOn(TileOf(oldest).Object());
  StepAway();
  const Engine::Renderer& oldestRenderer = *TileOf(oldest).Object().GetComponent<Engine::Renderer>();
  ASSERT_TRUE(oldestRenderer.HasOwnCopy(Tile::FloorMaterial));
  // A weak pointer, so that the test does not itself keep the material alive and hide a leak.
  const std::weak_ptr<Engine::Material> floor = oldestRenderer.SharedMaterial(Tile::FloorMaterial);

  // The runner on road 4 reaches the corner of road 5, turns, and reaches the corner of road 6.
  for (int i = 0; i < 4; ++i) Road().IncreaseCurrentRoadId();
  StandOn(CornerOf(roads[5]).Object());
  // The runner is still on road 4, with roads 0 to 3 behind it. Only after the next turn are there
  // five behind, and entering the corner of road 6 then removes one.
  EXPECT_EQ(Road().numberOfRemovedRoads, 0) << "four roads behind the runner's stay";
  StepAway();

  Road().IncreaseCurrentRoadId();
  const int active = Road().numberOfActiveRoads;
  StandOn(CornerOf(roads[6]).Object());
  EXPECT_EQ(Road().numberOfRemovedRoads, 1);
  EXPECT_EQ(Road().numberOfActiveRoads, active - 1);
  // The number is an index into the roads still listed, so taking one off the front moves it from
  // 5 to 4 while the runner stays where it is.
  EXPECT_EQ(Road().CurrentRoadNumber(), 4);
  EXPECT_EQ(&CornerOf(Road().GetFollowingRoads()[0]), &CornerOf(roads[5])) << "the runner is still on road 5";

  // 0.45 seconds is just short of the 0.5 set above, and the further 0.1 carries the total past
  // it.
  RunSeconds(0.45);
  EXPECT_TRUE(oldest[0] && oldest[1]) << "the pieces stay for the disappear time";
  RunSeconds(0.1);
  for (const Engine::Ref<Tile>& piece : oldest)
    EXPECT_FALSE(piece->Object().ActiveSelf()) << piece->Object().Name() << " went back to its pool, hidden";
  EXPECT_TRUE(floor.expired()) << "its own floor went with the tile";
}

TEST_F(RoadGenerationTest, AReviveRestoresEveryLivePieceUncut) {
  StartScene();
  Road().IncreaseCurrentRoadId();
  Road().IncreaseCurrentRoadId();
  // Two cuts from both sides, the second making a dangeroad; the runner's corner as the splitter
  // would cut it, every road ahead split.
  for (float hangover : {1.0f, -0.95f}) {
    // A hangover cuts twice its size from the width: 5 - 2 = 3 after the first cut and 3 - 1.9 =
    // 1.1 after the second. The road's width is changed before its pieces are split.
    const float fallingWidth = Road().ChangeRoadWidth(hangover);
    // The list starts with the road the runner is on, so index 0 is the corner under it and the
    // rest lie ahead.
    const auto following = Road().GetFollowingRoads();
    for (std::size_t i = 0; i < following.size(); ++i) {
      if (i == 0)
        CornerOf(following[i]).SplitAsCurrent(hangover, fallingWidth);
      else
        CornerOf(following[i]).Split(hangover);
      TileOf(following[i]).Split(hangover);
    }
  }
  // Makes sure there is something to undo; without the narrow road and a shown filler the checks
  // after the revive would prove little.
  ASSERT_TRUE(ScoreManager::Instance()->IsDangeroad());
  ASSERT_TRUE(CornerOf(Roads()[5]).BackFiller->ActiveSelf());

  EventManager::Instance()->OnRevive();
  EXPECT_EQ(Road().CurrentRoadWidth, 5);
  EXPECT_EQ(Road().OverallCutLeft, 0);
  EXPECT_EQ(Road().OverallCutRight, 0);
  EXPECT_EQ(Road().CurrentLeftCornerFillersPosOffset, 0);
  EXPECT_EQ(Road().CurrentRightCornerFillersPosOffset, 0);
  EXPECT_EQ(Road().CurrentLeftCornerFillersScaleZ, 0);
  EXPECT_EQ(Road().CurrentRightCornerFillersScaleZ, 0);
  // The revive restores the shape of the road but keeps the runner's place on it.
  EXPECT_EQ(Road().CurrentRoadNumber(), 2);
  EXPECT_FALSE(ScoreManager::Instance()->IsDangeroad());
  // Read after the revive, because the tolerance depends on the current road width.
  const double greenBand = 2 * RoadSplitter::Instance()->PerfectTapTolerance();
  for (const auto& road : Roads()) {
    const CornerTile& corner = CornerOf(road);
    const Tile& tile = TileOf(road);
    EXPECT_EQ(corner.GetTransform().Position(), corner.InitialPos());
    EXPECT_EQ(corner.GetTransform().LocalScale(), Vec3(5, 5, 5));
    EXPECT_NEAR(corner.PerfectZone->GetTransform().LossyScale().x, greenBand, 1e-5)
        << "the marker shows the green band of the uncut road";
    EXPECT_FALSE(corner.BackFiller->ActiveSelf());
    EXPECT_FALSE(corner.ForwardFiller->ActiveSelf());
    EXPECT_EQ(tile.GetTransform().Position(), tile.InitialPos());
    EXPECT_EQ(tile.GetTransform().LocalScale().x, 5);
  }
}

TEST_F(RoadGenerationTest, TheCurrentRoadShapeCoversTheRoadAndTheNextCorner) {
  UseSequences({FixedSequence({10, 8})});
  StartScene();
  // The extent is given along world x and z, not along and across the road, so the long side
  // changes place between the two cases. Road 1 runs from z = -2.5 to 13 + 2.5 = 15.5, which is 18
  // long with its middle at 6.5. The centre's height of 2.51 is just above the top face at 2.5.
  const struct {
    int road;
    Engine::Vec2 extent;
    Vec3 center;
  } cases[] = {
      // From the corner's back edge at x = -2.5 to the next corner's far edge at x = 17.5.
      {0, {20, 5}, {7.5f, 2.51f, 0}},
      {1, {5, 18}, {15, 2.51f, 6.5f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.road);
    while (Road().CurrentRoadNumber() < c.road) Road().IncreaseCurrentRoadId();
    Vec3 center;
    const Engine::Vec2 extent = Road().GetCurrentRoadShape(center);
    EXPECT_EQ(extent, c.extent);
    EXPECT_FLOAT_EQ(center.x, c.center.x);
    EXPECT_FLOAT_EQ(center.y, c.center.y);
    EXPECT_FLOAT_EQ(center.z, c.center.z);
  }
}

}  // namespace
