#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/falling_piece.h"
#include "core/player.h"
#include "core/road_splitter.h"
#include "platform/math/vec3.h"
#include "platform/render/render_list.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene_object.h"
#include "road_scene_fixture.h"

namespace Testing {

// The game scene with a road of known shape: roads alternate 10 and 8 long, so the first left
// corner is at the origin and the first right corner at (15, 0, 0).
class RoadCutTest : public RoadSceneTest {
 protected:
  void SetUp() override {
    UseSequences({FixedSequence({10, 8})});
    data.road.betweenFallsTime = 0.05f;
    StartScene();
  }

  // What the runner's ground ray would have found at the tap.
  void RunnerOnCornerOf(std::size_t road) { Player::Instance()->CurrentRoadPiece = &CornerOf(Roads().at(road)); }
  // The cut as a turn makes it: the roads ahead follow in the frames after it.
  void Cut(float hangover) { RoadSplitter::Instance()->SplitRoads(hangover); }
  // The cut with every road ahead and every strip laid at once.
  void CutAtOnce(float hangover) {
    Cut(hangover);
    RoadSplitter::Instance()->FinishPendingCuts();
  }

  // Shown falling pieces in the order they were shown. The pieces come from pools made at the
  // scene's start, so the order the objects were made in says nothing; the render list's order
  // does, as long as nothing was hidden since (a hidden renderer's place goes to the last one).
  std::vector<Engine::SceneObject*> Fallings() {
    std::vector<Engine::SceneObject*> pieces;
    for (Engine::Renderer* renderer : world.System<Engine::RenderList>().Renderers()) {
      Engine::SceneObject& object = renderer->Object();
      if (!object.IsDestroying() && object.GetComponent<FallingPiece>()) pieces.push_back(&object);
    }
    return pieces;
  }
};

// The ground a piece covers, from its place, yaw and scale: its local x is its width, local z its
// length, and a quarter turn swaps which of them runs along world x.
inline Engine::BoxBounds Footprint(const Engine::SceneObject& piece) {
  const Engine::Transform& t = piece.GetTransform();
  const Engine::Vec3 s = t.LocalScale();
  const bool turned = std::abs(std::remainder(t.Yaw(), 180.0f)) > 45;
  const Engine::Vec3 half = Engine::Vec3(turned ? s.z : s.x, s.y, turned ? s.x : s.z) * 0.5f;
  return {t.Position() - half, t.Position() + half};
}

// How much of the ground plane two boxes share.
inline double OverlapArea(const Engine::BoxBounds& a, const Engine::BoxBounds& b) {
  const double x = std::max(0.0, static_cast<double>(std::min(a.max.x, b.max.x)) - std::max(a.min.x, b.min.x));
  const double z = std::max(0.0, static_cast<double>(std::min(a.max.z, b.max.z)) - std::max(a.min.z, b.min.z));
  return x * z;
}
inline double Area(const Engine::BoxBounds& box) { return OverlapArea(box, box); }

}  // namespace Testing
