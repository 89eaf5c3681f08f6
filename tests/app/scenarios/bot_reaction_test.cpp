/*
 * Measures how long the bot waits between the play button coming into view and its first press,
 * once undisturbed and once with a cover shown in between. The pointer source wraps the bot: as
 * the backend asks for input, it notes whether the button can be pressed, then passes on what the
 * bot answers. The loop ends at the first press, so the two recorded times belong together.
 */
#include <gtest/gtest.h>

#include <optional>

#include "app/bot.h"
#include "app/control_sightings.h"
#include "app/game_app.h"
#include "app/ui_finger.h"
#include "game/data/data_folder.h"
#include "game/data/designer_data.h"
#include "game/game_scene.h"
#include "platform/headless/headless_backend.h"
#include "platform/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/temp_dir.h"

namespace {

// The bot presses a control once it has been in view for a person's reaction time, counted
// afresh when something covers it meanwhile.
struct Wait {
  const char* name;
  int coveredFromFrame;  // 0: never covered
  int coveredFrames;
};

class BotReactionTest : public testing::TestWithParam<Wait> {};

TEST_P(BotReactionTest, PressesPlayAReactionTimeAfterItLastCameIntoView) {
  Testing::TempDir saves;
  Engine::LogCapture quiet;
  Engine::World world;
  OpenSettings(world, saves.Path());
  PrepareGame(world, Game::LoadDesignerData(Game::LocateDataFolder()));
  world.LoadScene(Game::GameSceneName);
  Engine::HeadlessBackend backend(world);
  // A sheet over everything that takes taps, shown for a few frames while the bot waits.
  Engine::SceneObject& cover = world.CreateObject("Cover");
  cover.AddComponent<Engine::Canvas>().SetSortOrder(1000);
  Engine::SceneObject& sheet = world.CreateObject("Sheet", &cover.GetTransform());
  auto& rect = sheet.AddComponent<Engine::RectTransform>();
  rect.Stretch();
  rect.SetExtendsToScreenEdges(true);
  sheet.AddComponent<Engine::Image>().SetRaycastTarget(true);
  // Built in full but left inactive, so that the case without a cover never meets it.
  cover.SetActive(false);

  Bot bot(world, backend, {.sigma = 0.25, .runs = 1});
  std::optional<double> inViewSince, pressedAt;
  backend.SetPointerSource([&](Engine::World&) {
    const bool inView = UiFinger::CanPress(world, "PlayButton");
    // Losing sight of the button discards the old time, so the wait is measured from its latest
    // appearance and not its first.
    if (!inView) inViewSince.reset();
    if (inView && !inViewSince) inViewSince = world.Time();
    std::optional<Engine::PointerFrame> pointer = bot.NextPointer();
    if (pointer && pointer->wentDown && !pressedAt) pressedAt = world.Time();
    return pointer;
  });
  const Wait& wait = GetParam();
  // The limit of 120 frames keeps a bot that never presses from hanging the test; the assertion
  // after the loop then fails.
  for (int frame = 1; frame <= 120 && !pressedAt; ++frame) {
    // With 10 and 3 the sheet is up in frames 10, 11 and 12 and gone again from frame 13. It is
    // switched before the step, so that step already sees the change.
    if (wait.coveredFromFrame > 0)
      cover.SetActive(frame >= wait.coveredFromFrame && frame < wait.coveredFromFrame + wait.coveredFrames);
    backend.Step();
  }
  ASSERT_TRUE(pressedAt && inViewSince);
  const double waited = *pressedAt - *inViewSince;
  EXPECT_GE(waited, ControlSightings::ReactionSeconds);
  // Time moves in whole frames, so the press may come late by less than one of them.
  EXPECT_LT(waited, ControlSightings::ReactionSeconds + backend.FrameTime());
  if (wait.coveredFromFrame > 0) {
    // Shows that the cover did restart the count: had it hidden nothing, the time would still date
    // from before frame 10.
    EXPECT_GT(*inViewSince, static_cast<double>(wait.coveredFromFrame) * backend.FrameTime());
  }
}

INSTANTIATE_TEST_SUITE_P(Bot, BotReactionTest,
                         testing::Values(Wait{"InViewThroughout", 0, 0}, Wait{"CoveredWhileTheBotWaits", 10, 3}),
                         [](const testing::TestParamInfo<Wait>& info) { return info.param.name; });

}  // namespace
