#include <gtest/gtest.h>

#include <vector>

#include "core/game_assets.h"
#include "platform/render/text_renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/world.h"
#include "score_scene_fixture.h"

namespace {

using Testing::ScoreSceneTest;

// At 60 frames a second: 0.11 s of waiting is seven frames, and a fade of 0.21 s takes off
// 0.079 of alpha a frame, so the thirteenth fading frame takes it below 0.
TEST_F(ScoreSceneTest, APopupRisesAndGrowsFromTheStartThenFadesAndHides) {
  data.scoring.popupMotion = {.beforeDisappearTime = 0.11f, .disappearTime = 0.21f, .moveYSpeed = 3,
                              .increaseScaleAmount = 0.6f};
  data.scoring.popupColor = {1, 0.5f, 0.25f, 1};
  StartRun();
  const Engine::Vec3 at{4, 2, 7};
  const Engine::Ref<ScorePopup> popup = ScorePopup::Create(at, true, "1X3");
  ASSERT_TRUE(popup);
  Engine::TextRenderer& text = *popup->TextMesh();
  EXPECT_EQ(text.Text(), "1X3");
  EXPECT_EQ(popup->GetTransform().Yaw(), 90.0f);
  EXPECT_EQ(popup->GetTransform().Position(), at);

  for (int frame = 1; frame <= 19; ++frame) {
    SCOPED_TRACE(testing::Message() << "frame " << frame);
    Frames(1);
    ASSERT_TRUE(popup);
    if (frame == 19) {
      EXPECT_FALSE(popup->Object().ActiveSelf()) << "faded out";
      break;
    }
    const float t = static_cast<float>(frame) / 60;
    EXPECT_NEAR(popup->GetTransform().Position().y, at.y + 3 * t, 1e-4f);
    EXPECT_EQ(popup->GetTransform().Position().x, at.x);
    EXPECT_NEAR(popup->GetTransform().LocalScale().x, 1 + 0.6f * t, 1e-4f);
    EXPECT_EQ(popup->GetTransform().LocalScale().x, popup->GetTransform().LocalScale().z);
    const float fades = static_cast<float>(frame - 6);
    EXPECT_NEAR(text.GetColor().a, frame < 7 ? 1.0f : 1 - fades / 60 / 0.21f, 1e-4f);
    EXPECT_EQ(text.GetColor().WithAlpha(1), Engine::Color(1, 0.5f, 0.25f, 1)) << "only the alpha fades";
  }
}

// Makes its popups in a frame's Update, as the score keeper does at a turn.
class PopupMaker : public Engine::Component {
 public:
  void Update(float /*dt*/) override {
    for (const char* text : texts) made.push_back(ScorePopup::Create(at, false, text));
    texts.clear();
  }
  Engine::Vec3 at;
  std::vector<const char*> texts;
  std::vector<Engine::Ref<ScorePopup>> made;
};

// A faded popup is the next one shown, and it looks and moves as a new one made beside it.
TEST_F(ScoreSceneTest, AFadedPopupIsShownAgainWithTheTemplatesLookAndTiming) {
  data.scoring.popupMotion = {.beforeDisappearTime = 0.11f, .disappearTime = 0.21f, .moveYSpeed = 3,
                              .increaseScaleAmount = 0.6f};
  data.scoring.popupColor = {1, 0.5f, 0.25f, 1};
  StartRun();
  // Made before the popup, so the popup's step comes after the maker's in a frame.
  PopupMaker& maker = world.CreateObject("PopupMaker").AddComponent<PopupMaker>();
  const Engine::Ref<ScorePopup> first = ScorePopup::Create({4, 2, 7}, true, "1X3");
  ASSERT_TRUE(first);
  Frames(19);
  ASSERT_FALSE(first->Object().ActiveSelf());

  maker.at = {-3, 1, 5};
  maker.texts = {"OK", "NICE"};
  Frames(1);
  ASSERT_EQ(maker.made.size(), 2u);
  const Engine::Ref<ScorePopup> reused = maker.made[0], fresh = maker.made[1];
  ASSERT_TRUE(reused && fresh);
  EXPECT_EQ(reused, first.Get());
  EXPECT_NE(fresh, first.Get()) << "a popup on screen is not taken";
  EXPECT_EQ(reused->TextMesh()->Text(), "OK");
  EXPECT_EQ(reused->GetTransform().Yaw(), 0.0f);

  for (int frame = 0; frame <= 19; ++frame) {
    SCOPED_TRACE(testing::Message() << "frame " << frame);
    ASSERT_TRUE(reused && fresh);
    EXPECT_EQ(reused->Object().ActiveSelf(), fresh->Object().ActiveSelf());
    EXPECT_EQ(reused->GetTransform().Position(), fresh->GetTransform().Position());
    EXPECT_EQ(reused->GetTransform().LocalScale(), fresh->GetTransform().LocalScale());
    EXPECT_EQ(reused->TextMesh()->GetColor(), fresh->TextMesh()->GetColor());
    Frames(1);
  }
  EXPECT_FALSE(reused->Object().ActiveSelf()) << "both faded out";
}

TEST_F(ScoreSceneTest, WithoutATemplateAPopupIsSkippedWithAnErrorAndTheTapStillScores) {
  UseEvenRoad();
  StartRun();
  GameAssets::I()->ScorePopupTemplate.clear();
  Tap();
  TurnAt(0);
  EXPECT_EQ(Score().GreenTapsWholeSession(), 1);
  EXPECT_TRUE(NewPopups().empty());
  EXPECT_EQ(log.Count(Engine::LogLevel::Error, "No score popup template to show \"1X2\""), 1);
}

}  // namespace
