/*
 * Loads the real game scene headless, spoils its play button in one of two ways and lets a bot try
 * to play a single run. The parameter carries both the function that does the spoiling and the
 * exact message the bot must give back, so the test body needs no branch per case. The obstacle
 * goes in after the scene is loaded, because it works on that scene's objects, and before the bot
 * plays.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/bot.h"
#include "app/game_app.h"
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

// The bot presses only what a player could press: a control that is missing or covered stops it,
// and it says which control and why.
struct Obstacle {
  const char* name;
  std::function<void(Engine::World&)> place;
  const char* problem;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be shown as
// the raw bytes of the struct.
void PrintTo(const Obstacle& obstacle, std::ostream* out) { *out << obstacle.name; }

class BotControlsTest : public testing::TestWithParam<Obstacle> {};

TEST_P(BotControlsTest, StopsAndNamesTheControlItCannotPress) {
  Testing::TempDir saves;
  Engine::LogCapture quiet;
  Engine::World world;
  OpenSettings(world, saves.Path());
  PrepareGame(world, Game::LoadDesignerData(Game::LocateDataFolder()));
  world.LoadScene(Game::GameSceneName);
  Engine::HeadlessBackend backend(world);
  GetParam().place(world);

  Bot bot(world, backend, {.sigma = 0.25, .runs = 1});
  int runs = 0;
  // The callback counts the runs the bot reports, so zero means it gave up before finishing one.
  const BotSummary summary = bot.Play([&runs](const BotRun&) { ++runs; });
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(summary.problem, GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(
    Bot, BotControlsTest,
    testing::Values(
        Obstacle{"Hidden",
                 [](Engine::World& world) { world.FindObject("PlayButton")->SetActive(false); },
                 "the control \"PlayButton\" is not on screen"},
        Obstacle{"Covered",
                 [](Engine::World& world) {
                   // A sheet over everything that takes taps, as a stray full-screen panel would.
                   Engine::SceneObject& cover = world.CreateObject("Cover");
                   cover.AddComponent<Engine::Canvas>().SetSortOrder(1000);
                   // The parent gives the sheet its place in the message: the blocker is named by
                   // its path, Cover/Sheet.
                   Engine::SceneObject& sheet = world.CreateObject("Sheet", &cover.GetTransform());
                   auto& rect = sheet.AddComponent<Engine::RectTransform>();
                   rect.Stretch();
                   rect.SetExtendsToScreenEdges(true);
                   sheet.AddComponent<Engine::Image>().SetRaycastTarget(true);
                 },
                 "the control \"PlayButton\" is covered by \"Cover/Sheet\""}),
    [](const testing::TestParamInfo<Obstacle>& info) { return info.param.name; });

}  // namespace
