/*
 * Makes single tiles and corners in a loaded scene with no road laid yet, cuts the road by hand
 * and checks where the pieces, their fillers and the perfect-zone marker end up. The tests share
 * the road's cut state: a new piece takes its place and size from it, while an existing piece must
 * be told of a cut by a split. So the road is cut first and the piece made or split after it, and
 * a test that needs a known width resets the road beforehand. Fits between pieces are checked on
 * world boxes, since fillers are children of a corner that is itself scaled.
 */
#include <stdexcept>
#include <string>
#include <utility>

#include "core/corner_tile.h"
#include "core/perfect_zone.h"
#include "core/road_splitter.h"
#include "core/tile.h"
#include "game/road_templates.h"
#include "platform/render/quad_geometry.h"
#include "platform/render/renderer.h"
#include "road_scene_fixture.h"

namespace {

using Engine::Vec3;

// Left pieces belong to roads along world x and have a yaw of 90; right pieces belong to roads
// along world z and have a yaw of 0.
enum class Kind { LeftTile, RightTile, LeftCorner, RightCorner };

const char* Name(Kind kind) {
  switch (kind) {
    case Kind::LeftTile: return "left tile";
    case Kind::RightTile: return "right tile";
    case Kind::LeftCorner: return "left corner";
    case Kind::RightCorner: return "right corner";
  }
  // Reached only by a value outside the enumeration; the switch has no default.
  return "?";
}
// Also guards the casts to CornerTile below, which are unchecked and valid only for these two
// kinds.
bool IsCorner(Kind kind) { return kind == Kind::LeftCorner || kind == Kind::RightCorner; }

// Room for float rounding, as places and sizes are reached by adding and halving cuts.
constexpr float Near = 1e-4f;

void ExpectNear(Vec3 actual, Vec3 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, Near) << what;
  EXPECT_NEAR(actual.y, expected.y, Near) << what;
  EXPECT_NEAR(actual.z, expected.z, Near) << what;
}

// Lower and upper end of a box along world x (0) or z (2).
std::pair<float, float> Along(const Engine::BoxBounds& box, int axis) {
  // Any axis other than 0 is read as z, so asking for the height would silently give the wrong
  // pair.
  return axis == 0 ? std::pair{box.min.x, box.max.x} : std::pair{box.min.z, box.max.z};
}

// The object must have a renderer, since the result is dereferenced without a check.
Engine::Renderer& RendererOf(const Engine::SceneObject& object) { return *object.GetComponent<Engine::Renderer>(); }

// Pieces made one by one in the loaded scene, before any road is laid.
class RoadPieceTest : public Testing::RoadSceneTest {
 protected:
  // Loads without running a frame, which is what keeps the generator from laying its own road.
  void SetUp() override { LoadScene(); }

  // The road as cut from each side by these widths.
  void CutTo(float cutLeft, float cutRight) {
    // Back to full width first, so the arguments are totals and do not add to what an earlier case
    // left.
    Road().RestoreRoad();
    // A hangover cuts twice its size, hence the half: a cut of 1 is a hangover of 0.5 and leaves a
    // width of 4. A positive hangover cuts the left side, a negative one the right.
    if (cutLeft > 0) Road().ChangeRoadWidth(cutLeft * 0.5f);
    if (cutRight > 0) Road().ChangeRoadWidth(-cutRight * 0.5f);
  }

  // The length applies to straight tiles; corners have a fixed size and ignore it. The piece is
  // given its uncut place, and shifts itself for the current cut.
  Tile& Make(Kind kind, Vec3 at, float length = 7) {
    switch (kind) {
      case Kind::LeftTile: return *Tile::Create(true, at, length);
      case Kind::RightTile: return *Tile::Create(false, at, length);
      case Kind::LeftCorner: return *CornerTile::Create(true, at);
      case Kind::RightCorner: return *CornerTile::Create(false, at);
    }
    throw std::logic_error("unknown kind");
  }
  CornerTile& MakeCorner(bool isLeft, Vec3 at) { return *CornerTile::Create(isLeft, at); }
};

TEST_F(RoadPieceTest, PiecesPlaceThemselvesForTheCutState) {
  // Cutting 1 from one side moves the centre line by half of that. For a left cut this is -0.5 in
  // z on a road along x and +0.5 in x on a road along z. A tile takes the one shift that lies
  // across it and keeps its length of 7, while a corner takes both shifts and shrinks to 4 in both
  // directions.
  const struct {
    float cutLeft, cutRight;
    Kind kind;
    Vec3 position;
    float yaw;
    Vec3 scale;
  } cases[] = {
      {0, 0, Kind::LeftTile, {10, 0, 0}, 90, {5, 5, 7}},
      {0, 0, Kind::RightTile, {10, 0, 0}, 0, {5, 5, 7}},
      {0, 0, Kind::LeftCorner, {10, 0, 0}, 90, {5, 5, 5}},
      {0, 0, Kind::RightCorner, {10, 0, 0}, 0, {5, 5, 5}},
      // The band's centre line moves away from the cut side; a corner lies on two centre lines.
      {1, 0, Kind::LeftTile, {10, 0, -0.5f}, 90, {4, 5, 7}},
      {1, 0, Kind::RightTile, {10.5f, 0, 0}, 0, {4, 5, 7}},
      {1, 0, Kind::LeftCorner, {10.5f, 0, -0.5f}, 90, {4, 5, 4}},
      {1, 0, Kind::RightCorner, {10.5f, 0, -0.5f}, 0, {4, 5, 4}},
      {0, 1, Kind::LeftTile, {10, 0, 0.5f}, 90, {4, 5, 7}},
      {0, 1, Kind::RightTile, {9.5f, 0, 0}, 0, {4, 5, 7}},
      {0, 1, Kind::RightCorner, {9.5f, 0, 0.5f}, 0, {4, 5, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(Name(c.kind)) + " cut " + std::to_string(c.cutLeft) + "/" + std::to_string(c.cutRight));
    CutTo(c.cutLeft, c.cutRight);
    Tile& piece = Make(c.kind, {10, 0, 0});
    EXPECT_EQ(piece.IsInLeftRoad, c.kind == Kind::LeftTile || c.kind == Kind::LeftCorner);
    // The uncut place is remembered even when the piece is made on a cut road, because restoring
    // relies on it.
    EXPECT_EQ(piece.InitialPos(), Vec3(10, 0, 0));
    ExpectNear(piece.GetTransform().Position(), c.position, "position");
    EXPECT_FLOAT_EQ(piece.GetTransform().Yaw(), c.yaw);
    ExpectNear(piece.GetTransform().LocalScale(), c.scale, "scale");
  }
}

TEST_F(RoadPieceTest, AnUncutCornerKeepsItsFillersAsAuthoredAndHidden) {
  for (bool isLeft : {true, false}) {
    SCOPED_TRACE(isLeft ? "left" : "right");
    // Instantiated straight from the template, not through Create, so nothing has adjusted its
    // fillers; it stands far off as the reference.
    Engine::SceneObject& authored = *world.Instantiate(
        isLeft ? Game::RoadTemplates::LeftCornerTile : Game::RoadTemplates::RightCornerTile, {-50, 0, -50});
    const auto& reference = *authored.GetComponent<CornerTile>();
    const CornerTile& corner = MakeCorner(isLeft, {10, 0, 0});
    for (auto [filler, asAuthored] : {std::pair{corner.BackFiller, reference.BackFiller},
                                      std::pair{corner.ForwardFiller, reference.ForwardFiller}}) {
      EXPECT_FALSE(filler->ActiveSelf()) << filler->Name();
      // Local values are compared, so it does not matter that the two corners stand in different
      // places.
      EXPECT_EQ(filler->GetTransform().LocalPosition(), asAuthored->GetTransform().LocalPosition());
      EXPECT_EQ(filler->GetTransform().LocalScale(), asAuthored->GetTransform().LocalScale());
    }
  }
}

// A corner at (10, 0, 0) between the straight tile it is reached from and its own road's tile; the
// fillers must close exactly the gaps the cut opened, from 0.1 on.
TEST_F(RoadPieceTest, FillersCloseTheGapsOnceTheCutOnTheirSideReachesATenth) {
  // The first and fourth cases pair a cut of 2 on the side that opens no gap with one of 0.05 on
  // the side that does, so a filler shown for the wrong side would be caught.
  const struct {
    bool isLeft;
    float cutLeft, cutRight;
    bool shown;
  } cases[] = {
      // A left corner's gaps come from cuts on the right side only, a right corner's from the left.
      {true, 2, 0.05f, false},
      {true, 2, 0.1f, true},
      {true, 0, 0.7f, true},
      {false, 0.05f, 2, false},
      {false, 0.1f, 2, true},
      {false, 0.7f, 0, true},
  };
  constexpr float Length = 6;
  const Vec3 at{10, 0, 0};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.isLeft ? "left" : "right") + " corner, cut " + std::to_string(c.cutLeft) + "/" +
                 std::to_string(c.cutRight));
    CutTo(c.cutLeft, c.cutRight);
    // A left road runs along +x and is reached from a right road along +z, and the other way round.
    const int arrival = c.isLeft ? 2 : 0, exit = c.isLeft ? 0 : 2;
    const Vec3 back = c.isLeft ? Vec3(0, 0, -1) : Vec3(-1, 0, 0);
    const Vec3 ahead = c.isLeft ? Vec3(1, 0, 0) : Vec3(0, 0, 1);
    const CornerTile& corner = MakeCorner(c.isLeft, at);
    // Half the tile plus half an uncut corner, (6 + 5) / 2 = 5.5 from the corner's centre. The
    // neighbours are given uncut places as well, and Create moves them for the cut.
    const Tile& previous = *Tile::Create(!c.isLeft, at + back * ((Length + 5) * 0.5f), Length);
    const Tile& next = *Tile::Create(c.isLeft, at + ahead * ((Length + 5) * 0.5f), Length);

    EXPECT_EQ(corner.BackFiller->ActiveSelf(), c.shown);
    EXPECT_EQ(corner.ForwardFiller->ActiveSelf(), c.shown);
    // Under a tenth the fillers stay hidden, so there is nothing to fit.
    if (!c.shown) continue;
    const auto cornerBox = Testing::SolidBounds(corner.Object());
    const auto previousBox = Testing::SolidBounds(previous.Object());
    const auto nextBox = Testing::SolidBounds(next.Object());
    const auto backBox = Testing::SolidBounds(*corner.BackFiller);
    const auto forwardBox = Testing::SolidBounds(*corner.ForwardFiller);

    // Example with a left corner and 0.7 cut from the right: the corner is 4.3 wide and its centre
    // moves to z = 0.35, so it begins at z = -1.8, while the tile before it ends at -2.5. The back
    // filler must fill exactly that 0.7, and across it must be as wide as the tile it continues.
    EXPECT_NEAR(Along(backBox, arrival).first, Along(previousBox, arrival).second, Near);
    EXPECT_NEAR(Along(backBox, arrival).second, Along(cornerBox, arrival).first, Near);
    EXPECT_NEAR(Along(backBox, exit).first, Along(previousBox, exit).first, Near);
    EXPECT_NEAR(Along(backBox, exit).second, Along(previousBox, exit).second, Near);

    // In the same example the corner ends at x = 11.8 and its own road's tile begins at 12.5. The
    // forward filler closes that gap and takes the width of the tile ahead.
    EXPECT_NEAR(Along(forwardBox, exit).first, Along(cornerBox, exit).second, Near);
    EXPECT_NEAR(Along(forwardBox, exit).second, Along(nextBox, exit).first, Near);
    EXPECT_NEAR(Along(forwardBox, arrival).first, Along(nextBox, arrival).first, Near);
    EXPECT_NEAR(Along(forwardBox, arrival).second, Along(nextBox, arrival).second, Near);

    // Level with the corner above and below, or the filler would show as a step in the road.
    for (const auto& filler : {backBox, forwardBox}) {
      EXPECT_NEAR(filler.min.y, cornerBox.min.y, Near);
      EXPECT_NEAR(filler.max.y, cornerBox.max.y, Near);
    }
  }
}

// After a cut, a piece ahead of the runner that splits must end up where a piece made under the
// new cut state is made, fillers included.
TEST_F(RoadPieceTest, SplitPiecesMatchPiecesMadeAfterTheCut) {
  for (Kind kind : {Kind::LeftTile, Kind::RightTile, Kind::LeftCorner, Kind::RightCorner}) {
    for (float hangover : {0.4f, -0.4f}) {
      SCOPED_TRACE(std::string(Name(kind)) + " hangover " + std::to_string(hangover));
      // The previous round left the road cut, and both the piece and the hangover are meant to
      // start from full width.
      CutTo(0, 0);
      Tile& piece = Make(kind, {10, 0, 0});
      const Vec3 before = piece.GetTransform().Position();
      // The road is cut before the piece is split, so the piece and the fresh one made below
      // answer to the same state. At a hangover of 0.4 both are 4.2 wide.
      Road().ChangeRoadWidth(hangover);
      piece.Split(hangover);
      const Tile& fresh = Make(kind, {10, 0, 0});

      ExpectNear(piece.GetTransform().Position(), fresh.GetTransform().Position(), "position");
      ExpectNear(piece.GetTransform().LocalScale(), fresh.GetTransform().LocalScale(), "scale");
      if (!IsCorner(kind)) continue;
      // Whatever its kind, a corner follows both centre lines.
      ExpectNear(piece.GetTransform().Position() - before, {hangover, 0, -hangover}, "corner's move");
      const auto& split = static_cast<const CornerTile&>(piece);
      const auto& made = static_cast<const CornerTile&>(fresh);
      for (auto [a, b] : {std::pair{split.BackFiller, made.BackFiller}, std::pair{split.ForwardFiller, made.ForwardFiller}}) {
        EXPECT_EQ(a->ActiveSelf(), b->ActiveSelf()) << a->Name();
        // Where a filler lies while hidden makes no difference, so only shown ones are compared.
        if (!b->ActiveSelf()) continue;
        ExpectNear(Testing::SolidBounds(*a).min, Testing::SolidBounds(*b).min, a->Name().c_str());
        ExpectNear(Testing::SolidBounds(*a).max, Testing::SolidBounds(*b).max, a->Name().c_str());
      }
    }
  }
}

TEST_F(RoadPieceTest, TheCornerUnderTheRunnerNarrowsOnlyAfterAnEarlyTurn) {
  // Which sign is early depends on the corner: a positive hangover is an early turn on a left
  // corner and a late one on a right corner, and the other way round.
  const struct {
    bool isLeft;
    float hangover;
    bool early;
  } cases[] = {
      {true, 0.3f, true},
      {false, -0.3f, true},
      {false, 0.3f, false},
      {true, -0.3f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.isLeft ? "left" : "right") + " corner, hangover " + std::to_string(c.hangover));
    CutTo(0, 0);
    CornerTile& corner = MakeCorner(c.isLeft, {10, 0, 0});
    // Measured before the cut, while the filler still has its authored size; splitting the corner
    // rescales its parent.
    const Engine::BoxBounds backBefore = Testing::SolidBounds(*corner.BackFiller);
    const float fallingWidth = Road().ChangeRoadWidth(c.hangover);
    corner.SplitAsCurrent(c.hangover, fallingWidth);

    const Engine::Transform& transform = corner.GetTransform();
    EXPECT_TRUE(RendererOf(corner.Object()).HasOwnCopy(Tile::FloorMaterial));
    // A late turn leaves an uncut corner's hidden fillers with the shared floor, and an early one
    // gives the back filler its own copy.
    EXPECT_EQ(RendererOf(*corner.BackFiller).HasOwnCopy(Tile::FloorMaterial), c.early);
    EXPECT_FALSE(RendererOf(*corner.ForwardFiller).HasOwnCopy(Tile::FloorMaterial));
    if (!c.early) {
      ExpectNear(transform.Position(), {10, 0, 0}, "a late turn keeps the corner's place");
      ExpectNear(transform.LocalScale(), {5, 5, 5}, "and its size");
      continue;
    }
    // It moves onto the runner's new line and narrows, but keeps its length: the runner is on it.
    const Vec3 moved = c.isLeft ? Vec3(10, 0, -c.hangover) : Vec3(10 + c.hangover, 0, 0);
    ExpectNear(transform.Position(), moved, "position");
    // The width drops by twice the hangover, 5 - 0.6 = 4.4, and the third value stays 5. A corner
    // ahead of the runner would shrink in both directions.
    ExpectNear(transform.LocalScale(), {4.4f, 5, 5}, "scale");
    // The back filler keeps its world length and stays flush against the corner.
    const int arrival = c.isLeft ? 2 : 0;
    const auto back = Along(Testing::SolidBounds(*corner.BackFiller), arrival);
    const auto authored = Along(backBefore, arrival);
    // The corner's scale has changed, so the filler's local scale has to make up for it to keep
    // the same length in the world.
    EXPECT_NEAR(back.second - back.first, authored.second - authored.first, Near);
    EXPECT_NEAR(back.second, Along(Testing::SolidBounds(corner.Object()), arrival).first, Near);
  }
}

TEST_F(RoadPieceTest, ALateTurnLetsTheForwardFillerFollowTheNewLine) {
  CutTo(1, 0);  // a right corner with its fillers shown
  CornerTile& corner = MakeCorner(false, {10, 0, 0});
  // Its near end meets the uncut corner's edge: 2.5 for the corner plus 3 for half of the length.
  Tile& tile = *Tile::Create(false, {10, 0, 2.5f + 3}, 6);
  ASSERT_TRUE(corner.ForwardFiller->ActiveSelf());

  const float hangover = 0.3f;
  const float fallingWidth = Road().ChangeRoadWidth(hangover);
  corner.SplitAsCurrent(hangover, fallingWidth);
  // The road's own tile is split as well, since it is the measure the forward filler is held
  // against.
  tile.Split(hangover);

  // The strip ahead now spans the narrowed road the runner is on, not the corner under it.
  const auto forward = Along(Testing::SolidBounds(*corner.ForwardFiller), 0);
  const auto road = Along(Testing::SolidBounds(tile.Object()), 0);
  // The cut from the left is now 1 + 0.6 = 1.6, so the tile is 3.4 wide around x = 10.8, from 9.1
  // to 12.5, and the filler must cover the same span.
  EXPECT_NEAR(forward.first, road.first, Near);
  EXPECT_NEAR(forward.second, road.second, Near);
  ExpectNear(corner.GetTransform().LocalScale(), {4, 5, 4}, "the corner itself keeps its size");
  // Both fillers are shown here, and both get their own floor, unlike the hidden ones of an uncut
  // corner after a late turn.
  EXPECT_TRUE(RendererOf(*corner.ForwardFiller).HasOwnCopy(Tile::FloorMaterial));
  EXPECT_TRUE(RendererOf(*corner.BackFiller).HasOwnCopy(Tile::FloorMaterial));
}

TEST_F(RoadPieceTest, ThePerfectZoneCoversTheGreenBandAtAnyWidth) {
  CornerTile& corner = MakeCorner(true, {10, 0, 0});
  // The cuts add up on one corner, giving widths of 5, 4.4 and 3.5, so the marker has to follow
  // repeated changes and not just the first.
  for (float hangover : {0.0f, 0.3f, -0.45f}) {
    SCOPED_TRACE(hangover);
    Road().ChangeRoadWidth(hangover);
    corner.Split(hangover);
    // Asked for after the cut, because the tolerance shrinks with the road.
    const double tolerance = RoadSplitter::Instance()->PerfectTapTolerance();
    const Engine::Transform& zone = corner.PerfectZone->GetTransform();
    // The size in the world is what counts: the marker hangs under a corner that narrows, so its
    // local scale must cancel that.
    EXPECT_NEAR(zone.LossyScale().x, 2 * tolerance, Near) << "the band is 2 × the tolerance wide";
    EXPECT_FLOAT_EQ(zone.LocalScale().y, zone.LocalScale().x);
    // The marker is a flat quad, with no thickness along its local z.
    EXPECT_EQ(zone.LocalScale().z, 0);
  }
}

// What is drawn, not the transform: the marker's four corners in the world lie on the corner's top
// face, tolerance away from its centre along x and along z, whichever way the corner is turned and
// however it was narrowed.
TEST_F(RoadPieceTest, ThePerfectZoneIsDrawnAsASquareOnTheCornerCentreAlongTheRoads) {
  struct Case {
    bool isLeft;
    float hangover;
    bool asCurrent;
  };
  // Both cuts are early turns, which leave the corner narrower one way than the other, so a marker
  // that merely inherited the scale would not be square. The road is not restored in between: the
  // last corner is made at a width of 4.4 and narrowed to 3.6.
  for (Case c : {Case{true, 0, false}, Case{false, 0, false}, Case{true, 0.3f, true}, Case{false, -0.4f, true}}) {
    SCOPED_TRACE(testing::Message() << (c.isLeft ? "left" : "right") << " corner, hangover " << c.hangover);
    CornerTile& corner = MakeCorner(c.isLeft, {10, 0, 0});
    if (c.asCurrent) {
      const float fallingWidth = Road().ChangeRoadWidth(c.hangover);
      corner.SplitAsCurrent(c.hangover, fallingWidth);
    }
    const float tolerance = float(RoadSplitter::Instance()->PerfectTapTolerance());
    const Vec3 centre = corner.GetTransform().Position();
    // Half the corner's height above its centre, 2.5 here.
    const float top = centre.y + corner.GetTransform().LossyScale().y * 0.5f;
    Engine::QuadCorners quad;
    // An assertion rather than an expectation, since the corners read below mean nothing if the
    // quad could not be worked out.
    ASSERT_TRUE(Engine::WorldQuadCorners(RendererOf(corner.PerfectZone->Object()), quad));
    for (const Vec3& at : quad.corner) {
      // Absolute distances, so the order in which the corners are listed does not matter.
      EXPECT_NEAR(std::abs(at.x - centre.x), tolerance, Near);
      EXPECT_NEAR(std::abs(at.z - centre.z), tolerance, Near);
      EXPECT_NEAR(at.y, top, 0.01f) << "on the top face";
    }
    // Neighbouring corners differ along exactly one road direction: the sides run along x and z.
    for (int k = 0; k < 4; ++k) {
      // The remainder closes the loop, pairing corner 3 with corner 0. The distances alone would
      // also pass if two corners coincided or the sides crossed; this demands a real outline.
      const Vec3 side = quad.corner[(k + 1) % 4] - quad.corner[k];
      EXPECT_NEAR(std::min(std::abs(side.x), std::abs(side.z)), 0, Near) << "side " << k;
      EXPECT_NEAR(std::max(std::abs(side.x), std::abs(side.z)), 2 * tolerance, Near) << "side " << k;
    }
    EXPECT_NEAR(quad.normal.y, 1, Near) << "it faces up";
    // The next case makes its corner in the same place, so this one is taken away first and a
    // frame is run.
    corner.Object().GetWorld().Destroy(corner.Object());
    world.Frame(Testing::FrameTime);
  }
}

TEST_F(RoadPieceTest, RestoreUndoesAnyNumberOfCuts) {
  for (Kind kind : {Kind::LeftTile, Kind::RightTile, Kind::LeftCorner, Kind::RightCorner}) {
    SCOPED_TRACE(Name(kind));
    // The piece is made on a road already cut by 0.6, so it never stood at its uncut place; going
    // back to where it was made would not be enough.
    CutTo(0.6f, 0);
    Tile& piece = Make(kind, {10, 0, 0});
    const float yaw = piece.GetTransform().Yaw();
    // With the first 0.6 these take 1.6 from each side, leaving a width of 1.8.
    for (float hangover : {0.3f, -0.8f, 0.2f}) {
      Road().ChangeRoadWidth(hangover);
      piece.Split(hangover);
    }
    // The road itself is still cut at this point, so the piece must return to full size by itself,
    // whatever the current cut state says.
    piece.Restore();
    EXPECT_EQ(piece.GetTransform().Position(), Vec3(10, 0, 0));
    // Exact values, so no rounding from the repeated cuts may remain. A tile goes back to the
    // default length of 7, a corner to 5.
    EXPECT_EQ(piece.GetTransform().LocalScale(), Vec3(5, 5, IsCorner(kind) ? 5 : 7));
    EXPECT_EQ(piece.GetTransform().Yaw(), yaw);
    if (IsCorner(kind)) {
      const auto& corner = static_cast<const CornerTile&>(piece);
      // The fillers are hidden although the road's cuts are well above the tenth at which a new
      // corner would show them.
      EXPECT_FALSE(corner.BackFiller->ActiveSelf());
      EXPECT_FALSE(corner.ForwardFiller->ActiveSelf());
    }
  }
}

}  // namespace
