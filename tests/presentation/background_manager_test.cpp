/*
 * Scatters scenery along straight stretches of road and checks where it lands, how far it may vary
 * and when it must not appear. The fixture builds a world with an event hub, the assets and a
 * manager that picks between two registered templates. A test sets the manager's layout first,
 * then calls SpawnObjects, then reads the manager's live children back in spawn order. The last
 * test goes through the event hub instead, to check that the manager hides the fog and stops
 * listening once destroyed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "core/event_manager.h"
#include "core/game_assets.h"
#include "platform/random.h"
#include "platform/scene/scene_object.h"
#include "presentation/background_manager.h"
#include "support/world_fixture.h"

namespace {

using Engine::Vec3;

constexpr const char* Pebble = "Prefabs/Background/Combined/Pebble";
constexpr const char* Stone = "Prefabs/Background/Combined/Stone";
// The axes differ on purpose: a spawn that overwrote the scale with one uniform factor, instead of
// multiplying it, would show up in the ratios.
constexpr Vec3 AuthoredScale{2, 1, 2};

// The manager with the hub and a registry of two background templates.
class BackgroundManagerTest : public Testing::WorldTest {
 protected:
  BackgroundManager* manager = nullptr;

  void SetUp() override {
    for (const char* name : {Pebble, Stone})
      world.Templates().Register(name, [](Engine::SceneObject& root) { root.GetTransform().SetLocalScale(AuthoredScale); });
    world.CreateObject("EventManager").AddComponent<EventManager>();
    world.CreateObject("GameAssets").AddComponent<GameAssets>();
    manager = &world.CreateObject("BackgroundManager").AddComponent<BackgroundManager>();
    // A fixed seed makes the draws repeatable, so the counts of distinct yaws and heights below
    // cannot vary from run to run.
    BackgroundManager::SeedRandom(7);
  }

  // Still, apart from the yaw, the height and the template: every object on its sector's middle,
  // at `side` from the zone's line.
  void StillLayout(float borderOffset, float minSectorLength, float side = 6) {
    // Equal near and distant borders leave no room for a sideways shift, and zero inaccuracies pin
    // the place along the zone and the scale.
    manager->layout = {.doSpawn = true,
                       .borderOffset = borderOffset,
                       .nearBorder = side,
                       .distantBorder = side,
                       .minSectorLength = minSectorLength,
                       .sectorPosInaccuracy = 0,
                       .minHeight = -8,
                       .maxHeight = -2,
                       .scaleInaccuracy = 0};
  }

  // Skips objects already marked for destruction but still attached. Tests match object i to
  // sector i, so the children's order matters.
  std::vector<Engine::SceneObject*> Scenery() const {
    std::vector<Engine::SceneObject*> live;
    for (Engine::SceneObject* child : manager->Object().Children())
      if (!child->IsDestroying()) live.push_back(child);
    return live;
  }
};

struct ZoneCase {
  const char* name;
  float length;
  float borderOffset;
  float minSectorLength;
  std::vector<float> centres;  // along the zone
};

class ZoneSectorsTest : public BackgroundManagerTest, public ::testing::WithParamInterface<ZoneCase> {};

// Both ways a stretch can run: along +z with the scenery on its +x side, and along +x with it on
// its +z side.
TEST_P(ZoneSectorsTest, OneObjectOnTheMiddleOfEverySector) {
  const ZoneCase& zone = GetParam();
  StillLayout(zone.borderOffset, zone.minSectorLength);
  const Vec3 start{10, 0, -20};
  for (const bool isForward : {true, false}) {
    // The first direction's objects must be gone before the second is spawned, or they would be
    // counted with it.
    for (Engine::SceneObject* old : Scenery()) world.Destroy(*old);
    RunFrames(1);
    manager->SpawnObjects(start, isForward, zone.length);
    const std::vector<Engine::SceneObject*> objects = Scenery();
    ASSERT_EQ(objects.size(), zone.centres.size()) << (isForward ? "along +z" : "along +x");
    for (std::size_t i = 0; i < objects.size(); ++i) {
      const Vec3 offset = objects[i]->GetTransform().Position() - start;
      EXPECT_NEAR(isForward ? offset.z : offset.x, zone.centres[i], 1e-4f) << "along, object " << i;
      EXPECT_NEAR(isForward ? offset.x : offset.z, 6, 1e-4f) << "beside, object " << i;
    }
  }
}

// The border comes off the length, the rest is divided by the minimum sector length and rounded
// up, and the sectors share the rest equally. For 25 with no border, 2.5 becomes 3 sectors of
// 25/3, with middles at 25/6, 25/2 and 125/6. For 4.5 with a border of 4, the remaining 0.5 is one
// sector with its middle at 0.25.
INSTANTIATE_TEST_SUITE_P(
    Zones, ZoneSectorsTest,
    ::testing::Values(ZoneCase{"TwentyFiveInSectorsOfTenMakesThree", 25, 0, 10, {25.0f / 6, 25.0f / 2, 125.0f / 6}},
                      ZoneCase{"AnExactMultipleMakesWholeSectors", 20, 0, 10, {5, 15}},
                      ZoneCase{"TheBorderIsCutFromTheEnd", 25, 5, 10, {5, 15}},
                      ZoneCase{"AZoneJustPastTheBorderStillGetsOne", 4.5f, 4, 10, {0.25f}},
                      ZoneCase{"AZoneAsLongAsTheBorderGetsNothing", 4, 4, 10, {}},
                      ZoneCase{"AZoneShorterThanTheBorderGetsNothing", 3, 4, 10, {}}),
    [](const ::testing::TestParamInfo<ZoneCase>& info) { return std::string(info.param.name); });

TEST_F(BackgroundManagerTest, WithoutShiftsOnlyTheYawTheHeightAndTheTemplateVary) {
  StillLayout(0, 1);
  // A length of 200 in sectors of 1 gives 200 samples. The stretch runs along +x, so z is the
  // fixed side distance of 6.
  manager->SpawnObjects({0, 0, 0}, false, 200);
  const std::vector<Engine::SceneObject*> objects = Scenery();
  ASSERT_EQ(objects.size(), 200u);
  std::set<float> heights, yaws;
  std::set<std::string> templates;
  for (const Engine::SceneObject* object : objects) {
    const Engine::Transform& transform = object->GetTransform();
    EXPECT_EQ(transform.Position().z, 6);
    EXPECT_EQ(transform.LocalScale(), AuthoredScale) << "the template's own scale, unchanged";
    const float yaw = transform.LocalYaw();
    // Yaws are whole degrees from 0 to 359, so 200 draws must repeat some of them; the test asks
    // for over 100 distinct values, not 200.
    EXPECT_TRUE(yaw >= 0 && yaw <= 359 && yaw == std::floor(yaw)) << yaw;
    heights.insert(transform.Position().y);
    yaws.insert(yaw);
    templates.insert(object->Name());
  }
  EXPECT_GE(*heights.begin(), -8);
  EXPECT_LE(*heights.rbegin(), -2);
  EXPECT_GT(heights.size(), 100u);
  EXPECT_GT(yaws.size(), 100u);
  EXPECT_EQ(templates.size(), 2u) << "both templates are picked";
}

TEST_F(BackgroundManagerTest, ShiftsAndScalesStayWithinTheirInaccuracies) {
  manager->layout = {.doSpawn = true, .borderOffset = 0, .nearBorder = 4, .distantBorder = 9, .minSectorLength = 10,
                     .sectorPosInaccuracy = 1.5f, .minHeight = 0, .maxHeight = 0, .scaleInaccuracy = 0.25f};
  manager->SpawnObjects({0, 0, 0}, true, 1000);
  const std::vector<Engine::SceneObject*> objects = Scenery();
  ASSERT_EQ(objects.size(), 100u);
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const Engine::Transform& transform = objects[i]->GetTransform();
    // Sector i has its middle at 5 + 10i, so object 3 belongs at 35 and may lie between 33.5 and
    // 36.5.
    EXPECT_LE(std::abs(transform.Position().z - (5.0f + 10.0f * static_cast<float>(i))), 1.5f + 1e-3f);
    EXPECT_TRUE(transform.Position().x >= 4 && transform.Position().x <= 9) << transform.Position().x;
    // Dividing by the authored scale recovers the random factor, which may range from 0.75 to
    // 1.25.
    const float factor = transform.LocalScale().x / AuthoredScale.x;
    EXPECT_TRUE(factor >= 0.75f - 1e-5f && factor <= 1.25f + 1e-5f) << factor;
    EXPECT_FLOAT_EQ(transform.LocalScale().y / AuthoredScale.y, factor) << "scaled alike on every axis";
  }
}

// The scenery draws from a stream of its own: a seeded run draws the same numbers with or without it.
TEST_F(BackgroundManagerTest, ScatteringLeavesTheGamesRandomNumbersAlone) {
  Engine::Random::Seed(11);
  // The first number after seeding with 11. Seeding again and spawning must leave that same number
  // next in line; a single draw from the shared stream would move it on.
  const std::uint32_t expected = Engine::Random::NextBits();
  StillLayout(0, 2);
  manager->layout.sectorPosInaccuracy = 1;
  Engine::Random::Seed(11);
  manager->SpawnObjects({0, 0, 0}, true, 50);
  // Without any objects the comparison below would prove nothing.
  ASSERT_FALSE(Scenery().empty());
  EXPECT_EQ(Engine::Random::NextBits(), expected);
}

TEST_F(BackgroundManagerTest, SwitchedOffItPlacesNothing) {
  StillLayout(0, 2);
  manager->layout.doSpawn = false;
  manager->SpawnObjects({0, 0, 0}, true, 50);
  EXPECT_TRUE(Scenery().empty());
}

TEST_F(BackgroundManagerTest, ThePostGameScreenTakesTheFogAwayUntilTheSceneGoes) {
  Engine::SceneObject& fog = world.CreateObject("FogPlane");
  manager->fogPlane = fog.Handle();
  EventManager::Instance()->OnPostGamePopupShown();
  EXPECT_FALSE(fog.ActiveSelf());
  // Shown again by hand, so that a second hiding would be noticed. The frame after Destroy lets
  // the removal take effect before the event is raised again.
  fog.SetActive(true);
  world.Destroy(*manager);
  RunFrames(1);
  EventManager::Instance()->OnPostGamePopupShown();
  EXPECT_TRUE(fog.ActiveSelf()) << "a destroyed manager no longer hears the hub";
}

}  // namespace
