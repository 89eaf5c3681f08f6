/*
 * Starts the road scene once for each row of stored settings and checks which character the runner
 * wears. The row goes into the settings store first; after the start the runner must have one
 * animated child, a child with the expected name, and no errors in the log.
 */
#include <ostream>
#include <string>
#include <vector>

#include "core/player.h"
#include "core/scenarios/road_scene_fixture.h"
#include "platform/render/animator.h"
#include "platform/scene/scene_object.h"
#include "platform/storage/settings_store.h"
#include "scoring/character_manager.h"

namespace {

// What the store says (a player may have edited it) and the model the runner then wears.
struct WornCase {
  const char* what;
  int unlocked;
  int selected;
  const char* model;
};
std::ostream& operator<<(std::ostream& out, const WornCase& c) { return out << c.what; }

class RunnerCharacterTest : public Testing::RoadSceneTest, public ::testing::WithParamInterface<WornCase> {};

TEST_P(RunnerCharacterTest, WearsTheSelectedCharacter) {
  auto& store = world.EmplaceAppState<Engine::SettingsStore>("");
  store.SetInt(CharacterManager::NumberOfUnlockedCharactersPref, GetParam().unlocked);
  store.SetInt(CharacterManager::SelectedCharacterIdPref, GetParam().selected);

  // The scene chooses the model while it starts, so both settings have to be stored by now.
  StartScene();

  ASSERT_NE(Player::Instance(), nullptr);
  const Engine::SceneObject& runner = Player::Instance()->Object();
  int models = 0;
  for (const Engine::SceneObject* child : runner.Children())
    if (child->GetComponent<Engine::Animator>()) ++models;
  EXPECT_EQ(models, 1);
  EXPECT_NE(runner.FindChild(GetParam().model), nullptr);
  EXPECT_EQ(log.Texts(Engine::LogLevel::Error), std::vector<std::string>{});
}

// An id not below the unlocked count falls back to id 0's model: 2 unlocked with id 6 gives Ember.
// Id 200 of 300 is owned but has no model, hence Placeholder.
INSTANTIATE_TEST_SUITE_P(
    Store, RunnerCharacterTest,
    ::testing::Values(WornCase{"fresh install", 1, 0, "Ember"}, WornCase{"bought and chosen", 7, 6, "Regent"},
                      WornCase{"chosen but not owned", 2, 6, "Ember"}, WornCase{"negative values", -4, -1, "Ember"},
                      WornCase{"beyond the list", 300, 200, "Placeholder"}));

}  // namespace
