/*
 * Plays colour, position and scale tweens of 0.5 s side by side and checks them half way, after 15
 * frames, and at the end, after 30, where the values must match exactly.
 */
#include "platform/scene/scene_object.h"
#include "tween_fixture.h"

using Engine::Color;
using Engine::Ease;
using Engine::Vec3;

namespace {

class TweenValuesTest : public Testing::TweenTest {};

TEST_F(TweenValuesTest, ColoursAndTransformsMoveChannelByChannel) {
  Color tint{1, 0, 0, 1};
  Engine::Tween::To([&] { return tint; }, [&](Color c) { tint = c; }, Color{0, 0, 1, 0}, 0.5f, {.ease = Ease::Linear});
  Engine::Transform& mover = world.CreateObject("mover").GetTransform();
  Engine::Transform& faller = world.CreateObject("faller").GetTransform();
  faller.SetLocalPosition({5, 0, 7});
  // No handle is kept for any of these tweens; they play on without one.
  Engine::Tween::MoveLocal(mover, {2, 4, -6}, 0.5f, {.ease = Ease::Linear});
  Engine::Tween::MoveLocalY(faller, 3, 0.5f, {.ease = Ease::Linear});
  // Runs on the same transform as the move above. One writes scale and the other position, so
  // neither disturbs the other.
  Engine::Tween::ScaleTo(faller, Vec3::Zero(), 0.5f, {.ease = Ease::Linear});

  RunFrames(15);
  EXPECT_NEAR(tint.r, 0.5f, 1e-5f);
  EXPECT_NEAR(tint.b, 0.5f, 1e-5f);
  EXPECT_NEAR(tint.a, 0.5f, 1e-5f);
  EXPECT_NEAR(mover.LocalPosition().z, -3, 1e-5f);
  EXPECT_NEAR(faller.LocalScale().x, 0.5f, 1e-5f);
  RunFrames(15);
  EXPECT_EQ(tint, (Color{0, 0, 1, 0}));
  EXPECT_EQ(mover.LocalPosition(), (Vec3{2, 4, -6}));
  EXPECT_EQ(faller.LocalPosition(), (Vec3{5, 3, 7})) << "only y moves";
  EXPECT_EQ(faller.LocalScale(), Vec3::Zero());
}

}  // namespace
