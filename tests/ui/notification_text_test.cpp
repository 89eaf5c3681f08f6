#include "ui/notification_text.h"

#include <gtest/gtest.h>

#include "platform/scene/scene_object.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "support/world_fixture.h"

namespace {

constexpr Engine::Color DangeroadColour{1, 0.5f, 0, 1};
constexpr Engine::Color HypermodeColour{1, 0.8f, 0.3f, 0.6f};
constexpr Engine::Vec2 Start{0, 500};

// The notice as the overlay authors it: hidden, on its label's object, a second of full
// opacity, half a second of fade from alpha 1, rising and growing as it shows.
class NotificationTextTest : public Testing::WorldTest {
 protected:
  void SetUp() override {
    world.Build([&] {
      Engine::SceneObject& object = world.CreateObject("Notification");
      object.AddComponent<Engine::RectTransform>().SetAnchoredPosition(Start);
      label = &object.AddComponent<Engine::Label>();
      label->SetShadow({0, 0, 0.2f, 0.8f}, {4, -8});
      notice = &object.AddComponent<NotificationText>();
      notice->textMesh = label;
      notice->beforeDisappearTime = 1;
      notice->disappearTime = 0.5f;
      notice->moveYSpeed = 100;
      notice->increaseScaleAmount = 0.5f;
      notice->dangeroadStartColor = DangeroadColour;
      notice->hypermodeStartColor = HypermodeColour;
      object.SetActive(false);
    });
  }
  bool Shown() const { return notice->Object().ActiveSelf(); }
  Engine::Vec2 Position() const { return notice->Object().GetComponent<Engine::RectTransform>()->AnchoredPosition(); }
  float Scale() const { return notice->GetTransform().LocalScale().x; }

  // Exact in binary, so the second of full opacity is eight frames to the bit.
  static constexpr float Dt = 0.125f;
  Engine::Label* label = nullptr;
  NotificationText* notice = nullptr;
};

TEST_F(NotificationTextTest, ANoticeStaysOpaqueThenFadesAndHidesOnceItsAlphaIsBelowZero) {
  notice->ShowDangeroadText();
  EXPECT_TRUE(Shown());
  EXPECT_EQ(label->Text(), NotificationText::DangeroadText);
  EXPECT_EQ(label->GetColor(), DangeroadColour);

  RunFrames(8, Dt);  // one second: still fully opaque
  EXPECT_EQ(label->GetColor().a, 1);
  EXPECT_EQ(Position().y, Start.y + 100);
  EXPECT_EQ(Scale(), 1.5f) << "the growth is added, not multiplied";

  RunFrames(3, Dt);
  EXPECT_EQ(label->GetColor().a, 0.25f);
  EXPECT_FLOAT_EQ(label->ShadowColor().a, 0.2f) << "the shadow fades with the word";
  RunFrames(1, Dt);
  EXPECT_TRUE(Shown()) << "alpha reaches zero, not below it";
  RunFrames(1, Dt);
  EXPECT_FALSE(Shown());
}

TEST_F(NotificationTextTest, ASecondNoticeStartsOverFromTheFirstsPlaceWithItsOwnColour) {
  notice->ShowDangeroadText();
  RunFrames(9, Dt);
  ASSERT_LT(label->GetColor().a, 1);

  notice->ShowHypermodeText();
  EXPECT_EQ(label->Text(), NotificationText::HypermodeText);
  EXPECT_EQ(label->GetColor(), HypermodeColour);
  EXPECT_FLOAT_EQ(label->ShadowColor().a, 0.8f * HypermodeColour.a);
  EXPECT_EQ(Position(), Start);
  EXPECT_EQ(Scale(), 1);
  // A start alpha of 0.6 is gone in the third frame of the fade, after the full second.
  RunFrames(10, Dt);
  EXPECT_TRUE(Shown());
  RunFrames(1, Dt);
  EXPECT_FALSE(Shown());
}

}  // namespace
