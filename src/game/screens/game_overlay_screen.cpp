#include "game/data/screens_data.h"
#include "game/screens/screen_look.h"
#include "game/screens/screens.h"
#include "game/screens/ui_builder.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/label.h"
#include "ui/game_overlay.h"
#include "ui/notification_text.h"

namespace Game::Screens {

namespace Look = ScreenLook;
using namespace UIBuilder;

namespace {

// Ivory with a soft indigo shadow reads on the pale sky and on the road alike.
Engine::Label& RunText(Engine::SceneObject& parent, std::string name, const Place& place, std::string text,
                       float size) {
  Engine::Label& label =
      UIBuilder::Text(parent, std::move(name), place, std::move(text), Engine::FontFace::Display, size, Look::Ivory);
  label.SetShadow(Look::SoftIndigoShadow, {size * 0.025f, -size * 0.05f});
  return label;
}

}  // namespace

// The road needs the screen: the score at the top, the call to tap low under the runner, and
// the notices between.
GameOverlay& BuildGameOverlay(Engine::SceneObject& canvas, const ScreensData& data) {
  Engine::SceneObject& screen = Element(canvas, "GameOverlay", Fill());
  screen.SetActive(false);
  auto& overlay = screen.AddComponent<GameOverlay>();
  overlay.tapToPlayShowTime = data.tapToPlayShowTime;
  overlay.tapToPlayHideTime = data.tapToPlayHideTime;

  Engine::Label& score = RunText(screen, "Score", At(Top, {0, -170}, {800, 200}), "0", Look::RunScoreSize);
  score.SetTabularDigits(true);
  overlay.scoreText = &score;

  // Once the road has narrowed that far: a mark with a word, never colour alone.
  Engine::SceneObject& icon = Element(screen, "DangeroadIcon", At(Top, {0, -330}, {300, 84}));
  AddImage(icon, Look::Ember, Look::PillSprite);
  UIBuilder::Text(icon, "Label", Fill(), "DANGEROAD", Engine::FontFace::Display, Look::SmallestSize + 4, Look::White);
  icon.SetActive(false);
  overlay.dangeroadIcon = icon.Handle();

  // Below the runner, which stands a third of the way up the screen, so it hides nothing ahead.
  overlay.tapToPlay = &RunText(screen, "TapToPlay", At({0.5f, 0.16f}, {}, {1000, 140}), GameOverlay::TapToPlayText,
                               Look::TitleSize * 0.8f);

  Engine::Label& notice = RunText(screen, "Notification", At({0.5f, 0.7f}, {}, {1000, 140}), "", Look::TitleSize);
  auto& motion = notice.Object().AddComponent<NotificationText>();
  motion.textMesh = &notice;
  motion.beforeDisappearTime = data.notice.beforeDisappearTime;
  motion.disappearTime = data.notice.disappearTime;
  motion.moveYSpeed = data.notice.moveYSpeed;
  motion.increaseScaleAmount = data.notice.increaseScaleAmount;
  motion.dangeroadStartColor = data.notice.dangeroadStartColor;
  motion.hypermodeStartColor = data.notice.hypermodeStartColor;
  notice.Object().SetActive(false);
  overlay.notificationText = &motion;
  return overlay;
}

}  // namespace Game::Screens
