// Counts heap allocations as objects come and go: road pieces are made, hidden, shown and
// destroyed all run long, and the engine's part of that must cost nothing but the objects.
#include <cstdlib>
#include <new>
#include <vector>

#include "support/world_fixture.h"

namespace {
bool counting = false;
long allocations = 0;
}  // namespace

// Every plain form is replaced, so that each allocation is counted and freed the same way. The
// deletes stay out of line: inlined, the compiler would see free() meet a new and warn.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (counting) ++allocations;
  return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size) {
  if (void* p = operator new(size, std::nothrow)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return operator new(size, std::nothrow); }
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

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
