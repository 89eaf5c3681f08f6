#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/corner_tile.h"
#include "core/event_manager.h"
#include "core/falling_manager.h"
#include "core/falling_piece.h"
#include "core/game_assets.h"
#include "core/perfect_zone.h"
#include "core/piece_pool.h"
#include "core/road_splitter.h"
#include "core/scenarios/player_scene_fixture.h"
#include "core/tile.h"
#include "core/tile_manager.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/render/render_list.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene_object.h"

namespace {

using Engine::SceneObject;
using Engine::Vec3;

constexpr float Near = 1e-4f;

std::string Text(Vec3 v) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.4f %.4f %.4f)", double(v.x), double(v.y), double(v.z));
  return text;
}

// Everything about a laid piece but where it lies, object by object: what a piece laid from a
// pool must share with the pieces first laid.
std::string LookOf(const Tile& piece) {
  std::string look;
  const auto describe = [&](const auto& self, const SceneObject& object, bool root) -> void {
    const Engine::Transform& t = object.GetTransform();
    look += object.Name() + (object.ActiveSelf() ? " shown" : " hidden");
    if (!root) look += " at " + Text(t.LocalPosition());
    look += " yaw " + std::to_string(std::lround(t.LocalYaw())) + " scale " + Text(t.LocalScale());
    if (const auto* renderer = object.GetComponent<Engine::Renderer>())
      for (std::size_t i = 0; i < renderer->MaterialCount(); ++i)
        look += " " + renderer->SharedMaterial(i)->name + (renderer->HasOwnCopy(i) ? "(own)" : "");
    look += "\n";
    for (const Engine::Transform* child : t.Children()) self(self, child->Object(), false);
  };
  describe(describe, piece.Object(), true);
  return look + "off its place by " + Text(piece.GetTransform().Position() - piece.InitialPos()) + "\n";
}

// A piece's colliders, its fillers' included, in the order the physics ranks them.
std::vector<std::uint64_t> CreationOrders(const Tile& piece) {
  std::vector<std::uint64_t> orders;
  const auto collect = [&](const SceneObject& object) {
    for (const auto& component : object.Components())
      if (const auto* box = dynamic_cast<const Engine::BoxCollider*>(component.get()))
        orders.push_back(box->CreationOrder());
  };
  collect(piece.Object());
  if (const auto* corner = dynamic_cast<const CornerTile*>(&piece)) {
    collect(*corner->BackFiller);
    collect(*corner->ForwardFiller);
  }
  return orders;
}

bool HasOwnFloor(const SceneObject& object) {
  return object.GetComponent<Engine::Renderer>()->HasOwnCopy(Tile::FloorMaterial);
}

// The runner plays a long run on roads of one shape, so that the pieces of removed roads come back
// as the roads ahead, and every piece laid again can be held against the first ones. Hangovers of
// 0.45 are yellow (the tolerance is 0.4 on the uncut road and shrinks with it) and cut 0.9.
class RoadPoolTest : public Testing::PlayerSceneTest {
 protected:
  void SetUp() override {
    UseEvenRoad();
    StartRun();
    Tap();
    stocked = Made();
  }

  std::vector<PiecePool*> Pools() {
    std::vector<PiecePool*> pools;
    for (SceneObject* owner : {&Road().Object(), &FallingManager::Instance()->Object()})
      for (const auto& component : owner->Components())
        if (auto* pool = dynamic_cast<PiecePool*>(component.get())) pools.push_back(pool);
    return pools;
  }
  std::vector<int> Made() {
    std::vector<int> made;
    for (const PiecePool* pool : Pools()) made.push_back(pool->Made());
    return made;
  }

  static std::vector<const Tile*> PiecesOf(const TileManager::Road& road) { return {&CornerOf(road), &TileOf(road)}; }
  // Which roads each piece has been part of so far, and in which it was cut or passed.
  void NoteRoad() {
    for (int ahead = -Road().CurrentRoadNumber(); const TileManager::Road* road = Road().RoadAhead(ahead); ++ahead) {
      const std::int32_t number = NumberOf(ahead);
      for (const Tile* piece : PiecesOf(*road)) {
        servedIn[piece].insert(number);
        if (HasOwnFloor(piece->Object())) wornIn[piece].insert(number);
      }
    }
  }
  // Whether the piece was part of a road before this one, and was cut or passed there.
  bool ServedBefore(const Tile* piece, std::int32_t number) {
    return !servedIn[piece].empty() && *servedIn[piece].begin() < number;
  }
  bool WornBefore(const Tile* piece, std::int32_t number) {
    return !wornIn[piece].empty() && *wornIn[piece].begin() < number;
  }
  // Graded turns at these hangovers, noting the road after each.
  void Turns(const std::vector<float>& hangovers) {
    for (float hangover : hangovers) {
      TurnAt(hangover);
      NoteRoad();
    }
  }
  void Greens(int count) { Turns(std::vector<float>(static_cast<std::size_t>(count), 0.0f)); }
  void FallAndRevive() {
    ASSERT_TRUE(RunUntilDead(10));
    EventManager::Instance()->OnRevive();
    Tap();
    // The revive clears the runner's note of having left its corner, so TurnAt would not wait for
    // it to run off the corner it was put back on: let it run onto the straight first.
    Frames(40);
  }
  // Roads keep their number, counted from the scene's first road, as older ones go.
  std::int32_t Laid() { return Road().numberOfActiveRoads + Road().numberOfRemovedRoads; }
  std::int32_t NumberOf(std::int64_t ahead) {
    return Road().numberOfRemovedRoads + Road().CurrentRoadNumber() + static_cast<std::int32_t>(ahead);
  }

  std::vector<int> stocked;
  std::map<const Tile*, std::set<std::int32_t>> servedIn, wornIn;
};

// A cut leaves fillers shown and floors copied, and the runner's corner keeps the copies it was
// cut with; a road laid from such pieces after a revive must look exactly as the first roads did,
// down to the perfect-zone marker, and passing it must copy its floors as passing a new one does.
TEST_F(RoadPoolTest, ARoadLaidAgainFromThePoolIsLaidAsTheFirstRoadsWere) {
  const std::vector<TileManager::Road> first = Road().GetFollowingRoads();
  const std::string firstLeftCorner = LookOf(CornerOf(first[0])), firstLeftTile = LookOf(TileOf(first[0]));
  const std::string firstRightCorner = LookOf(CornerOf(first[1])), firstRightTile = LookOf(TileOf(first[1]));
  NoteRoad();
  Greens(8);
  std::set<const Tile*> cutUnderRunner;
  for (float hangover : {0.45f, -0.45f, 0.45f, -0.45f}) {
    Turns({hangover});
    cutUnderRunner.insert(Runner().LastSuccessTurnTile());
    Greens(1);
  }
  Greens(8);
  FallAndRevive();
  const std::int32_t laidBeforeRevive = Laid();

  std::set<std::int32_t> checked;
  int reused = 0, reusedWorn = 0, passedCutBefore = 0;
  for (int turn = 0; turn < 40; ++turn) {
    const std::vector<TileManager::Road> following = Road().GetFollowingRoads();
    // Roads laid since the revive that the runner has not reached yet: untouched since laid.
    for (std::size_t i = 2; i < following.size(); ++i) {
      const std::int32_t number = NumberOf(static_cast<std::int64_t>(i));
      if (number < laidBeforeRevive || !checked.insert(number).second) continue;
      SCOPED_TRACE("road " + std::to_string(number));
      const bool left = CornerOf(following[i]).IsInLeftRoad;
      EXPECT_EQ(LookOf(CornerOf(following[i])), left ? firstLeftCorner : firstRightCorner);
      EXPECT_EQ(LookOf(TileOf(following[i])), left ? firstLeftTile : firstRightTile);
      for (const Tile* piece : PiecesOf(following[i])) {
        reused += ServedBefore(piece, number);
        reusedWorn += WornBefore(piece, number);
      }
    }
    const CornerTile& leaving = CornerOf(following[0]);
    const bool laidAgain = NumberOf(0) >= laidBeforeRevive;
    Greens(1);
    if (!laidAgain) continue;
    SCOPED_TRACE("passed the corner of road " + std::to_string(NumberOf(0) - 1));
    passedCutBefore += cutUnderRunner.count(&leaving) > 0;
    for (const SceneObject* object : {&leaving.Object(), leaving.BackFiller, leaving.ForwardFiller})
      EXPECT_TRUE(HasOwnFloor(*object)) << object->Name();
  }
  const int pieces = 2 * static_cast<int>(checked.size());
  EXPECT_GE(pieces, 40);
  EXPECT_GE(reused, pieces * 3 / 4) << "the roads ahead are laid from the pieces of removed roads";
  EXPECT_GE(reusedWorn, pieces / 2) << "among them pieces that had been cut or passed";
  EXPECT_GE(passedCutBefore, 1) << "and a corner the runner was cut on before";
}

// Rays break ties and triggers are heard in the order colliders were made; pieces laid again must
// stand in that order where new ones would: after every piece laid before them.
TEST_F(RoadPoolTest, PiecesLaidAgainRankAfterEveryPieceLaidBeforeThem) {
  Greens(30);
  ASSERT_GT(Road().numberOfRemovedRoads, 20);
  const std::vector<TileManager::Road> following = Road().GetFollowingRoads();
  std::uint64_t last = 0;
  for (const TileManager::Road& road : following) {
    for (const Tile* piece : PiecesOf(road)) {
      for (std::uint64_t order : CreationOrders(*piece)) {
        EXPECT_GT(order, last) << piece->Object().Name() << " ranks after the pieces laid before it";
        last = order;
      }
    }
  }
  // On the seam between a straight tile and the next corner a ray finds the tile, laid first.
  const Tile& tile = TileOf(following.at(2));
  const CornerTile& corner = CornerOf(following.at(3));
  const Engine::BoxBounds tileBox = Testing::SolidBounds(tile.Object());
  const Engine::BoxBounds cornerBox = Testing::SolidBounds(corner.Object());
  const Vec3 centre = corner.GetTransform().Position();
  const bool alongX = tile.IsInLeftRoad;
  ASSERT_EQ(alongX ? cornerBox.min.x : cornerBox.min.z, alongX ? tileBox.max.x : tileBox.max.z) << "they meet";
  const Vec3 seam = alongX ? Vec3(tileBox.max.x, 10, centre.z) : Vec3(centre.x, 10, tileBox.max.z);
  const auto hit = world.System<Engine::Physics>().RaycastDown(seam);
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->Object(), &tile.Object());
}

// Cuts and a revive on a road of pieces laid again: every piece ahead moves and narrows to where a
// piece laid under the new cut lies, the falling strips come from the pool and fall as new ones
// do, and the revive puts everything back uncut.
TEST_F(RoadPoolTest, CutsAndAReviveShapeReusedPiecesAsNewOnes) {
  Greens(24);
  ASSERT_GT(Road().numberOfRemovedRoads, 15);
  const GameAssets& assets = *GameAssets::I();
  for (float hangover : {0.45f, -0.5f}) {
    SCOPED_TRACE("cut by " + std::to_string(hangover));
    TurnAt(hangover);
    RoadSplitter::Instance()->FinishPendingCuts();  // every strip of the cut shown before any falls
    const std::vector<TileManager::Road> following = Road().GetFollowingRoads();
    for (std::size_t i = 1; i < following.size(); ++i) {
      SCOPED_TRACE("road " + std::to_string(i) + " ahead");
      const CornerTile& corner = CornerOf(following[i]);
      const Tile& tile = TileOf(following[i]);
      // Pieces laid now at the same places, handed back once compared.
      const CornerTile& newCorner = *CornerTile::Create(corner.IsInLeftRoad, corner.InitialPos());
      const Tile& newTile = *Tile::Create(tile.IsInLeftRoad, tile.InitialPos(), tile.GetLength());
      for (const auto& [piece, laid] : {std::pair<const Tile*, const Tile*>{&corner, &newCorner}, {&tile, &newTile}}) {
        EXPECT_EQ(Text(piece->GetTransform().Position()), Text(laid->GetTransform().Position()));
        EXPECT_EQ(Text(piece->GetTransform().LocalScale()), Text(laid->GetTransform().LocalScale()));
      }
      for (const auto& [filler, laid] : {std::pair{corner.BackFiller, newCorner.BackFiller},
                                         std::pair{corner.ForwardFiller, newCorner.ForwardFiller}}) {
        EXPECT_EQ(filler->ActiveSelf(), laid->ActiveSelf()) << filler->Name();
        if (filler->ActiveSelf() && laid->ActiveSelf()) {
          EXPECT_EQ(Text(Testing::SolidBounds(*filler).min), Text(Testing::SolidBounds(*laid).min)) << filler->Name();
          EXPECT_EQ(Text(Testing::SolidBounds(*filler).max), Text(Testing::SolidBounds(*laid).max)) << filler->Name();
        }
      }
      EXPECT_EQ(Text(corner.PerfectZone->GetTransform().LossyScale()),
                Text(newCorner.PerfectZone->GetTransform().LossyScale()));
      Road().PiecesOf(assets.tileTemplates.at(0)).Give(newTile.Object());
      Road()
          .PiecesOf(corner.IsInLeftRoad ? assets.LeftCornerTileTemplate : assets.RightCornerTileTemplate)
          .Give(newCorner.Object());
    }

    // The cut's strips lie at the road's top as new ones would, then fall back into their pools.
    std::vector<const SceneObject*> strips;
    for (const Engine::Renderer* renderer : world.System<Engine::RenderList>().Renderers())
      if (renderer->Object().GetComponent<FallingPiece>()) strips.push_back(&renderer->Object());
    ASSERT_GT(strips.size(), 20u);
    for (const SceneObject* strip : strips) {
      EXPECT_EQ(strip->GetTransform().Position().y, 0) << "a strip shown again starts at the road";
      const Vec3 size = strip->GetTransform().LocalScale();
      EXPECT_NEAR(std::min(size.x, size.z), 2 * std::abs(hangover), Near);
    }
    for (int i = 0; i < 6 && std::any_of(strips.begin(), strips.end(), [](auto* s) { return s->ActiveSelf(); }); ++i)
      Greens(1);
    for (const SceneObject* strip : strips) EXPECT_FALSE(strip->ActiveSelf()) << "fallen and back in its pool";
  }
  EXPECT_EQ(Made(), stocked) << "the pools held every piece the cuts needed";

  FallAndRevive();
  const double tolerance = RoadSplitter::Instance()->PerfectTapTolerance();
  for (const TileManager::Road& road : Road().GetFollowingRoads()) {
    const CornerTile& corner = CornerOf(road);
    for (const Tile* piece : PiecesOf(road)) {
      EXPECT_EQ(piece->GetTransform().Position(), piece->InitialPos());
      EXPECT_EQ(piece->GetTransform().LocalScale().x, TileManager::BaseRoadWidth);
    }
    EXPECT_FALSE(corner.BackFiller->ActiveSelf());
    EXPECT_FALSE(corner.ForwardFiller->ActiveSelf());
    EXPECT_NEAR(corner.PerfectZone->GetTransform().LossyScale().x, 2 * tolerance, Near);
  }
}

// However long the run, the pools stay within what the road needs at once. The runner here takes
// its corners quicker than a player can, so more roads are on their way out at a time than the
// pools are stocked for, and they grow a little at first.
TEST_F(RoadPoolTest, PoolsStayWithinWhatTheRoadNeedsAtOnce) {
  for (int round = 0; round < 8; ++round) {
    Turns({0.45f, 0, 0, 0, -0.45f, 0, 0, 0, 0.5f, 0});
    FallAndRevive();
  }
  const std::vector<int> made = Made();
  for (std::size_t i = 0; i < made.size(); ++i) EXPECT_LE(made[i], 2 * stocked[i]) << Pools()[i]->TemplateName();
  const PiecePool& tiles = Road().PiecesOf(GameAssets::I()->tileTemplates.at(0));
  EXPECT_GT(Road().numberOfRemovedRoads, 2 * tiles.Made()) << "every straight tile was laid again and again";
}

}  // namespace
