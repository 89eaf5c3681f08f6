#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "core/event_manager.h"
#include "core/falling_piece.h"
#include "core/road_splitter.h"
#include "core/tile_manager.h"
#include "platform/scene/ref.h"
#include "road_cut_fixture.h"

namespace {

using Engine::Vec3;

// Follows every piece of a cut frame by frame: the frame in which it first moved down and the
// frame after which it was gone, counted from the cut. The roads ahead are cut over the frames
// after the cut, so their pieces join the watch as they are shown, in the order they were shown.
class RoadCutFallsTest : public Testing::RoadCutTest {
 protected:
  struct Watched {
    Engine::Ref<FallingPiece> piece;
    Vec3 placed;
    int shown = 0;
    int firstMoved = -1;
    int gone = -1;
    float lowest = 0;
  };

  void WatchCut() {
    watched.clear();
    frame = 0;
    WatchNewPieces();
  }
  void WatchNewPieces() {
    for (Engine::SceneObject* object : Fallings()) {
      const auto seen = [&](const Watched& w) { return w.piece && &w.piece->Object() == object; };
      if (std::none_of(watched.begin(), watched.end(), seen))
        watched.push_back({object->GetComponent<FallingPiece>(), object->GetTransform().Position(), frame});
    }
  }
  void Step() {
    world.Frame(Testing::FrameTime);
    ++frame;
    WatchNewPieces();
    for (Watched& w : watched) {
      if (w.gone >= 0) continue;
      if (!w.piece || !w.piece->Object().ActiveSelf()) {
        w.gone = frame;
        continue;
      }
      const float y = w.piece->GetTransform().Position().y;
      if (w.firstMoved < 0 && y < 0) w.firstMoved = frame;
      w.lowest = std::min(w.lowest, y);
    }
  }
  void StepUntilAllGone(int limit) {
    while (frame < limit && !Fallings().empty()) Step();
  }

  std::vector<Watched> watched;
  int frame = 0;
};

// At 60 frames a second betweenFallsTime 0.05 is three frames; a fall takes 0.9 s, give or take
// 0.2, so it ends in its 42nd to 66th frame.
constexpr int FramesBetweenFalls = 3;
constexpr int ShortestFall = 42;
constexpr int LongestFall = 66;

TEST_F(RoadCutFallsTest, PiecesFallOneAfterAnotherFromTheRunnerOutwardsAndThenGo) {
  RunnerOnCornerOf(0);
  Cut(0.3f);
  WatchCut();
  while (RoadSplitter::Instance()->HasPendingCuts()) Step();
  ASSERT_GE(watched.size(), 30u) << "every road ahead loses its strip";
  const int lastStart = 1 + FramesBetweenFalls * static_cast<int>(watched.size() - 1);
  StepUntilAllGone(lastStart + LongestFall + 10);

  int quickest = LongestFall, slowest = ShortestFall;
  for (std::size_t i = 0; i < watched.size(); ++i) {
    SCOPED_TRACE("piece " + std::to_string(i));
    const Watched& w = watched[i];
    EXPECT_LT(w.shown, w.firstMoved) << "shown before its fall is due";
    // The first falls in the frame after the cut, each next one betweenFallsTime later.
    EXPECT_EQ(w.firstMoved, 1 + FramesBetweenFalls * static_cast<int>(i));
    const int fall = w.gone - w.firstMoved + 1;
    EXPECT_GE(fall, ShortestFall);
    EXPECT_LE(fall, LongestFall);
    quickest = std::min(quickest, fall);
    slowest = std::max(slowest, fall);
    EXPECT_GE(w.lowest, -3 - 1e-4f) << "it drops to -3 and no further";
    EXPECT_LT(w.lowest, -2.5f);
  }
  EXPECT_LT(quickest, slowest) << "the pieces of a cut do not drop in lockstep";
  EXPECT_TRUE(Fallings().empty());
  EXPECT_TRUE(log.Texts(Engine::LogLevel::Error).empty());
}

TEST_F(RoadCutFallsTest, ARevivedRoadLetsThePiecesStillFallingFinish) {
  RunnerOnCornerOf(0);
  Cut(0.3f);
  WatchCut();
  for (int i = 0; i < 5; ++i) Step();
  ASSERT_TRUE(RoadSplitter::Instance()->HasPendingCuts()) << "the revive comes while the cut is being finished";
  EventManager::Instance()->OnRevive();
  WatchNewPieces();

  // The road is whole again under the runner...
  EXPECT_EQ(Road().CurrentRoadWidth, TileManager::BaseRoadWidth);
  EXPECT_EQ(CornerOf(Roads()[0]).GetTransform().Position(), Vec3(0, 0, 0));
  // ...while every piece of the cut stays where it fell from and still falls in its turn.
  const std::size_t live = Fallings().size();
  EXPECT_EQ(live, watched.size());
  for (const Watched& w : watched) {
    ASSERT_TRUE(w.piece);
    EXPECT_EQ(w.piece->GetTransform().Position().x, w.placed.x);
    EXPECT_EQ(w.piece->GetTransform().Position().z, w.placed.z);
  }
  StepUntilAllGone(1 + FramesBetweenFalls * static_cast<int>(watched.size()) + LongestFall + 10);
  EXPECT_TRUE(Fallings().empty());
  // The revive hid the fillers, which reorders the render list: compare the falls as a schedule.
  std::vector<int> falls, schedule;
  for (std::size_t i = 0; i < watched.size(); ++i) {
    falls.push_back(watched[i].firstMoved);
    schedule.push_back(1 + FramesBetweenFalls * static_cast<int>(i));
  }
  std::sort(falls.begin(), falls.end());
  EXPECT_EQ(falls, schedule);
}

// Nothing destroys a strip in the game, but a strip destroyed while it waits or falls must be let
// go of, not dropped on.
TEST_F(RoadCutFallsTest, AStripDestroyedWhileItWaitsOrFallsIsLetGo) {
  RunnerOnCornerOf(0);
  Cut(0.3f);
  WatchCut();
  while (RoadSplitter::Instance()->HasPendingCuts()) Step();
  ASSERT_GE(watched.size(), 10u);
  const std::size_t fallingOne = 0, waitingOne = watched.size() - 1;
  ASSERT_LT(watched[fallingOne].piece->GetTransform().Position().y, 0) << "falling already";
  ASSERT_EQ(watched[waitingOne].piece->GetTransform().Position().y, 0) << "still waiting";
  for (std::size_t i : {fallingOne, waitingOne}) world.Destroy(watched[i].piece->Object());
  StepUntilAllGone(1 + FramesBetweenFalls * static_cast<int>(watched.size()) + LongestFall + 10);
  EXPECT_TRUE(Fallings().empty());
  for (std::size_t i = 1; i + 1 < watched.size(); ++i) EXPECT_GE(watched[i].gone, ShortestFall) << "piece " << i;
}

}  // namespace
