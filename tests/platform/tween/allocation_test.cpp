// Counts heap allocations while frames run: a frame full of tweens in flight must not allocate.
#include <cstdlib>
#include <new>

#include "platform/scene/scene_object.h"
#include "tween_fixture.h"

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

class TweenAllocationTest : public Testing::TweenTest {};

TEST_F(TweenAllocationTest, FramesWithManyTweensInFlightDoNotAllocate) {
  std::vector<Engine::SceneObject*> pieces;
  for (int i = 0; i < 50; ++i) pieces.push_back(&world.CreateObject("piece"));
  auto moveAll = [&] {
    for (Engine::SceneObject* piece : pieces) {
      Engine::Tween::MoveLocalY(piece->GetTransform(), -10, 2, {.loops = 3, .loopType = Engine::LoopType::Yoyo});
      Engine::Tween::ScaleTo(piece->GetTransform(), Engine::Vec3::Zero(), 0.5f, {.ease = Engine::Ease::InOutSine});
    }
  };
  moveAll();
  RunFrames(400);  // one whole round grows the pool and its lists to size
  moveAll();
  Engine::SequenceHandle sequence = Engine::Sequence::Create({.loops = -1});
  sequence.Append(TweenValue(1, 0.3f)).AppendInterval(0.1f).Append(TweenValue(0, 0.3f)).AppendCallback([] {});
  RunFrames(2);

  counting = true;
  RunFrames(400);  // starts, loop ends, completions and the kills that follow them
  EXPECT_EQ(allocations, 0) << "frames";
  moveAll();
  EXPECT_EQ(allocations, 0) << "new tweens in freed slots hold small lambdas in place";
  RunFrames(400);
  counting = false;
  EXPECT_EQ(allocations, 0);
}

}  // namespace
