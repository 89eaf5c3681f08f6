#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/daily_road.h"
#include "platform/random.h"
#include "road_scene_fixture.h"

namespace {

// A road as a player meets it: each piece's length and the side it turns to.
using Pieces = std::vector<std::pair<float, bool>>;

// The shipped road sequences and difficulty: the day's road is laid from them like any road.
class DailyRoadSceneTest : public Testing::RoadSceneTest {
 protected:
  // The first `count` roads of a scene loaded after the game's generator was seeded with `seed`,
  // on the day's road of `date` (or an ordinary one for none). The runner is moved on a road at a
  // time so that the generator lays the sequences that follow.
  Pieces FirstRoads(std::uint64_t seed, const std::string& date, std::size_t count = 100) {
    Engine::Random::Seed(seed);
    if (!date.empty()) DailyRoad::ChooseForNextRun(date);
    world.LoadScene(Game::GameSceneName);
    world.Frame(Testing::FrameTime);
    EXPECT_EQ(DailyRoad::OfCurrentRun(), date);
    Pieces pieces;
    while (pieces.size() < count) {
      const TileManager::Road& road = *Road().RoadAhead(0);
      pieces.emplace_back(road[1]->GetLength(), CornerOf(road).IsInLeftRoad);
      Road().IncreaseCurrentRoadId();
      Road().TrySpawnSequence();
      Road().LayPendingRoads();
    }
    return pieces;
  }
};

TEST_F(DailyRoadSceneTest, EveryoneGetsTheSameRoadOnADayAndAnotherOnTheNext) {
  Game::RegisterGameScene(world, data);
  const Pieces day = FirstRoads(1, "2026-12-24");
  EXPECT_EQ(FirstRoads(987654321, "2026-12-24"), day) << "another generator seed, the same day";
  EXPECT_NE(FirstRoads(1, "2026-12-25"), day) << "the next day";
  EXPECT_NE(FirstRoads(1, ""), day) << "an ordinary road";
  EXPECT_NE(FirstRoads(987654321, ""), FirstRoads(1, "")) << "ordinary roads differ with the seed";
  // Lengths alone, as the sides alternate on every road.
  std::vector<float> lengths;
  for (const auto& [length, left] : day) lengths.push_back(length);
  EXPECT_GT(std::set<float>(lengths.begin(), lengths.end()).size(), 2u) << "the shipped sequences were laid";
}

}  // namespace
