/*
 * Plays tweens of a rectangle's placement and an image's colour, checks them half way and at the
 * end, then destroys the object under a running tween to see that tween die.
 */
#include "platform/tween/ui_tweens.h"

#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "tween_fixture.h"

using Engine::Color;
using Engine::Ease;
using Engine::Vec2;

namespace {

class UITweensTest : public Testing::TweenTest {};

// Each moves its own property from the value it finds when it starts, and dies with its object.
TEST_F(UITweensTest, PlacementsAndColoursMoveFromWhereTheyAreAndDieWithTheirObject) {
  Engine::SceneObject& object = world.CreateObject("Hand");
  Engine::RectTransform& rect = object.AddComponent<Engine::RectTransform>();
  Engine::Image& image = object.AddComponent<Engine::Image>();
  // These start values are not passed to the tweens, which read them for themselves. Half way from
  // 100 to 300 is 200, and from -40 to 60 is 10.
  rect.SetAnchoredPosition({100, -40});
  rect.SetAnchors({0, 0}, {1, 0});
  image.SetColor({1, 1, 1, 0});
  const Engine::TweenHandle move = Engine::Tween::AnchoredPosition(rect, {300, 60}, 0.5f, {.ease = Ease::Linear});
  // The upper anchor starts at (1, 0), so only its y has a way to go.
  Engine::Tween::AnchorMax(rect, {1, 1}, 0.5f, {.ease = Ease::Linear});
  Engine::Tween::ColourOf(image, {0.2f, 0.4f, 0.6f, 1}, 0.5f, {.ease = Ease::Linear});

  RunFrames(15);
  EXPECT_NEAR(rect.AnchoredPosition().x, 200, 1e-3f);
  EXPECT_NEAR(rect.AnchoredPosition().y, 10, 1e-3f);
  EXPECT_NEAR(rect.AnchorMax().y, 0.5f, 1e-5f);
  EXPECT_EQ(rect.AnchorMin(), (Vec2{0, 0})) << "the lower anchor stays";
  EXPECT_NEAR(image.GetColor().a, 0.5f, 1e-5f);
  RunFrames(15);
  EXPECT_EQ(rect.AnchoredPosition(), (Vec2{300, 60}));
  EXPECT_EQ(image.GetColor(), (Color{0.2f, 0.4f, 0.6f, 1}));

  const Engine::TweenHandle again = Engine::Tween::AnchoredPosition(rect, {0, 0}, 0.5f);
  world.Destroy(object);
  RunFrames(1);
  EXPECT_FALSE(again.IsActive()) << "linked to the object it moves";
  // This one had already ended in frame 30 by completing, before the object was destroyed.
  EXPECT_FALSE(move.IsActive());
}

}  // namespace
