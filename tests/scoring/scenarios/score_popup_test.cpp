#include <gtest/gtest.h>

#include "core/game_assets.h"
#include "platform/render/text_renderer.h"
#include "platform/scene/ref.h"
#include "score_scene_fixture.h"

namespace {

using Testing::ScoreSceneTest;

// At 60 frames a second: 0.11 s of waiting is seven frames, and a fade of 0.21 s takes off
// 0.079 of alpha a frame, so the thirteenth fading frame takes it below 0.
TEST_F(ScoreSceneTest, APopupRisesAndGrowsFromTheStartThenFadesAndRemovesItself) {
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
    if (frame == 19) {
      EXPECT_FALSE(popup) << "faded out";
      break;
    }
    ASSERT_TRUE(popup);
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
