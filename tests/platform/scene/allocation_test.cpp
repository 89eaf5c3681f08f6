// Counts heap allocations as objects come and go: road pieces are made, hidden, shown and
// destroyed all run long, and the engine's part of that must cost nothing but the objects.
#include <vector>

#include "support/counted_allocations.h"
#include "support/world_fixture.h"

namespace {
using Testing::CountedAllocations::counting;
long& allocations = Testing::CountedAllocations::count;
}  // namespace

namespace {

using Engine::SceneObject;

class Mover : public Engine::Component {
 public:
  void Update(float dt) override {
    GetTransform().SetLocalPosition(GetTransform().LocalPosition() + Engine::Vec3(dt, 0, 0));
  }
};
class Follower : public Engine::Component {
 public:
  void LateUpdate(float) override {}
};
class Marker : public Engine::Component {};

class SceneAllocationTest : public Testing::WorldTest {
 protected:
  static constexpr int PieceCount = 10;
  std::vector<SceneObject*> pieces;

  // Roots with three components and a child each, as a corner tile has its filler.
  void MakePieces() {
    world.Build([&] {
      for (int i = 0; i < PieceCount; ++i) {
        SceneObject& piece = world.CreateObject("Piece");
        piece.AddComponent<Mover>();
        piece.AddComponent<Follower>();
        piece.AddComponent<Marker>();
        world.CreateObject("Filler", &piece.GetTransform()).AddComponent<Marker>();
        pieces.push_back(&piece);
      }
    });
  }
  void DestroyPieces() {
    for (SceneObject* piece : pieces) world.Destroy(*piece);
    pieces.clear();
    RunFrames(1);
  }
  void HideAndShowPieces() {
    for (SceneObject* piece : pieces) piece->SetActive(false);
    for (SceneObject* piece : pieces) piece->SetActive(true);
    RunFrames(1);
  }
  template <class Step>
  static long Count(Step step) {
    allocations = 0;
    counting = true;
    step();
    counting = false;
    return allocations;
  }
};

TEST_F(SceneAllocationTest, OnceWarmObjectsComingAndGoingAllocateOnlyThemselves) {
  pieces.reserve(PieceCount);
  // Two rounds grow the world's lists to size: a list handed over to a pass is swapped with a
  // spare, so two buffers take turns.
  for (int round = 0; round < 2; ++round) {
    MakePieces();
    HideAndShowPieces();
    DestroyPieces();
  }

  // Per piece: the root and its list of components, three components, the child, its list and
  // its one component, and the root's list of children.
  EXPECT_EQ(Count([&] { MakePieces(); }), PieceCount * 9);
  EXPECT_EQ(Count([&] { HideAndShowPieces(); }), 0);
  EXPECT_EQ(Count([&] { DestroyPieces(); }), 0);
  EXPECT_EQ(world.ObjectCount(), 0);
}

}  // namespace
