// Counts heap allocations while frames run: a frame full of tweens in flight must not allocate.

#include "support/counted_allocations.h"
#include "platform/scene/scene_object.h"
#include "tween_fixture.h"

namespace {
using Testing::CountedAllocations::counting;
long& allocations = Testing::CountedAllocations::count;
}  // namespace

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
