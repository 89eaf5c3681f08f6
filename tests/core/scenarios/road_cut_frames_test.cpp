#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/corner_tile.h"
#include "core/event_manager.h"
#include "core/perfect_zone.h"
#include "core/player.h"
#include "core/road_splitter.h"
#include "core/tile_manager.h"
#include "platform/random.h"
#include "platform/scene/ref.h"
#include "road_cut_fixture.h"

namespace {

using Engine::Vec3;

std::string Exact(Vec3 v) {
  char text[96];
  std::snprintf(text, sizeof text, "(%a %a %a)", double(v.x), double(v.y), double(v.z));
  return text;
}

// Which frames pay for a cut and for a sequence: the runner's road is cut with the turn, the roads
// ahead in the frames after it, and none of that work may ever show.
class RoadCutFramesTest : public Testing::RoadCutTest {
 protected:
  // Per live road from the runner's, without finishing any cut: '.' for a road whose corner is
  // where it was before the cut, 'c' for one cut whose strip is not shown yet, 'X' for one cut
  // and with its strip, the only one that lies on its straight tile's old ground.
  std::string CutSoFar(const std::vector<Engine::Ref<CornerTile>>& corners, const std::vector<Vec3>& before,
                       const std::vector<Engine::BoxBounds>& tileGround) {
    std::string pattern;
    for (std::size_t i = 0; i < corners.size(); ++i) {
      bool strip = false;
      for (const Engine::SceneObject* piece : Fallings())
        strip = strip || Testing::OverlapArea(Testing::Footprint(*piece), tileGround[i]) > 1e-4;
      pattern += corners[i]->GetTransform().Position() == before[i] ? '.' : strip ? 'X' : 'c';
    }
    return pattern;
  }

  // Every live piece and falling strip exactly, once all work left for later is done.
  std::vector<std::string> Everything() {
    RoadSplitter::Instance()->FinishPendingCuts();
    Road().LayPendingRoads();
    std::vector<std::string> all;
    for (const TileManager::Road& road : Roads()) {
      const CornerTile& corner = CornerOf(road);
      for (const Engine::SceneObject* object : {&corner.Object(), corner.BackFiller, corner.ForwardFiller,
                                                &corner.PerfectZone->Object(), &TileOf(road).Object()}) {
        const Engine::Transform& t = object->GetTransform();
        all.push_back(object->Name() + (object->ActiveInHierarchy() ? " at " : " hidden at ") + Exact(t.Position()) +
                      " scale " + Exact(t.LossyScale()));
      }
    }
    std::vector<std::string> strips;
    for (const Engine::SceneObject* strip : Fallings())
      strips.push_back(strip->Name() + " " + Exact(strip->GetTransform().Position()) + " " +
                       Exact(strip->GetTransform().LocalScale()));
    std::sort(strips.begin(), strips.end());  // the render list's order follows what was hidden since
    all.insert(all.end(), strips.begin(), strips.end());
    return all;
  }
};

TEST_F(RoadCutFramesTest, TheRoadsAheadAreCutAFrameAtATimeAndNoneIsHandedOutUncut) {
  std::vector<Engine::Ref<CornerTile>> corners;
  std::vector<Vec3> before;
  std::vector<Engine::BoxBounds> tileGround;
  for (const TileManager::Road& road : Roads()) {
    corners.emplace_back(&CornerOf(road));
    before.push_back(CornerOf(road).GetTransform().Position());
    tileGround.push_back(Testing::Footprint(TileOf(road).Object()));
  }
  const auto pattern = [&](std::size_t shown, std::size_t cut) {
    return std::string(shown, 'X') + std::string(cut - shown, 'c') + std::string(corners.size() - cut, '.');
  };
  const auto cutSoFar = [&] { return CutSoFar(corners, before, tileGround); };

  RunnerOnCornerOf(0);
  Cut(0.3f);
  EXPECT_EQ(cutSoFar(), pattern(1, 1)) << "the runner's road with the turn";
  world.Frame(Testing::FrameTime);
  EXPECT_EQ(cutSoFar(), pattern(2, 2)) << "its next road before the runner's next step";
  ASSERT_TRUE(Road().RoadAhead(4));
  EXPECT_EQ(cutSoFar(), pattern(2, 5)) << "a road handed out is cut, and those before it";
  world.Frame(Testing::FrameTime);
  EXPECT_EQ(cutSoFar(), pattern(5, 5)) << "their strips follow";
  world.Frame(Testing::FrameTime);
  EXPECT_EQ(cutSoFar(), pattern(6, 6));
  int frames = 0;
  while (RoadSplitter::Instance()->HasPendingCuts() && frames < 20) {
    world.Frame(Testing::FrameTime);
    ++frames;
  }
  EXPECT_EQ(frames, static_cast<int>(corners.size()) - 6);
  EXPECT_EQ(cutSoFar(), pattern(corners.size(), corners.size()));
  for (std::size_t i = 1; i < corners.size(); ++i)
    EXPECT_EQ(corners[i]->GetTransform().Position(), before[i] + Vec3(0.3f, 0, -0.3f)) << "road " << i;
}

// Whatever comes while work is left for later frames, the road ends as if every step had been
// finished at once, and the random numbers drawn after it are the same: the falls of a cut are
// drawn with the cut.
TEST_F(RoadCutFramesTest, WorkLeftForLaterFramesEndsAsIfDoneAtOnce) {
  enum Step { CutLeft, CutRight, NextRoad, DecideSequence, Revive, Frame };
  const struct {
    const char* what;
    std::vector<Step> steps;
  } cases[] = {
      {"a cut coming before the last is finished", {CutLeft, NextRoad, CutRight}},
      {"cuts from both sides, frames between", {CutLeft, Frame, Frame, NextRoad, CutRight, Frame, NextRoad, CutLeft}},
      {"a cut while a sequence is still to lay", {NextRoad, NextRoad, DecideSequence, CutRight}},
      {"a revive while a cut is being finished", {CutLeft, Frame, NextRoad, Revive}},
  };
  const auto play = [&](const std::vector<Step>& steps, bool finishEachStep) {
    world.LoadScene(Game::GameSceneName);
    world.Frame(Testing::FrameTime);
    Engine::Random::Seed(7);
    RunnerOnCornerOf(0);
    for (Step step : steps) {
      switch (step) {
        case CutLeft: Cut(0.3f); break;
        case CutRight: Cut(-0.25f); break;
        case NextRoad:
          Road().IncreaseCurrentRoadId();
          Player::Instance()->CurrentRoadPiece = (*Road().RoadAhead(0))[0].Get();
          break;
        case DecideSequence: Road().TrySpawnSequence(); break;
        case Revive: EventManager::Instance()->OnRevive(); break;
        case Frame: world.Frame(Testing::FrameTime); break;
      }
      if (finishEachStep) {
        Road().LayPendingRoads();
        RoadSplitter::Instance()->FinishPendingCuts();
      }
    }
    const int nextDraw = Engine::Random::Range(0, 1 << 30);
    std::vector<std::string> all = Everything();
    all.push_back("next draw " + std::to_string(nextDraw));
    return all;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> later = play(c.steps, false);
    EXPECT_EQ(later, play(c.steps, true));
  }
}

// The tap's flash covers the runner's road and the next corner. That corner is placed by the cut
// state alone, so the flash reads it from there in the turning frame and leaves the corner's cut
// to the next frame; once the cut is finished the corners ahead are exactly as that state says.
TEST_F(RoadCutFramesTest, TheFlashReadsTheNextCornerWithoutFinishingItsCut) {
  const struct {
    const char* what;
    std::vector<float> hangovers;  // one cut on each road from the first on
  } cases[] = {
      {"the left side cut", {0.3f}},
      {"the right side cut", {-0.25f}},
      {"a cut too thin for fillers", {0.03f}},
      {"both sides cut, on a left and a right corner", {0.3f, -0.25f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    world.LoadScene(Game::GameSceneName);
    world.Frame(Testing::FrameTime);
    const CornerTile* next = nullptr;
    Vec3 nextBefore;
    for (std::size_t road = 0; road < c.hangovers.size(); ++road) {
      if (road > 0) Road().IncreaseCurrentRoadId();
      RunnerOnCornerOf(0);
      next = &CornerOf(Roads().at(1));
      nextBefore = next->GetTransform().Position();
      Cut(c.hangovers[road]);
    }
    Vec3 center;
    const Engine::Vec2 shape = Road().GetCurrentRoadShape(center);
    EXPECT_EQ(next->GetTransform().Position(), nextBefore) << "the next road's cut waits for the next frame";

    RoadSplitter::Instance()->FinishPendingCuts();
    for (int ahead = 1; const TileManager::Road* road = Road().RoadAhead(ahead); ++ahead) {
      SCOPED_TRACE(ahead);
      const CornerTile& corner = CornerOf(*road);
      EXPECT_EQ(corner.GetTransform().LocalScale().x, static_cast<float>(Road().CurrentRoadWidth));
      const Engine::SceneObject& back = *corner.BackFiller;
      EXPECT_EQ(back.ActiveInHierarchy() ? back.GetTransform().LossyScale().x : 0.0f,
                CornerTile::BackFillerLengthOnceCut(Road(), corner.IsInLeftRoad));
    }
    Vec3 centerOnceCut;
    EXPECT_EQ(Road().GetCurrentRoadShape(centerOnceCut), shape);
    EXPECT_EQ(centerOnceCut, center);
  }
}

}  // namespace
