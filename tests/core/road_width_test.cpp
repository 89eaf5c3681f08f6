/*
 * Feeds hangovers to ChangeRoadWidth() and checks the width, the cuts on both sides and the corner
 * filler numbers. A call takes twice the size of its hangover off one side, on top of earlier
 * cuts, until RestoreRoad() or a revive brings back the full width. DangeroadCreated goes through
 * the event hub to the flag component and to the fixture's counter, so the hub has to exist before
 * either subscribes.
 */
#include <vector>

#include "core/event_manager.h"
#include "core/run_score.h"
#include "core/tile_manager.h"
#include "platform/events/event.h"
#include "support/world_fixture.h"

namespace {

// The score keeper's dangeroad flag as the road reads it: set by the hub's announcement, cleared
// by a revive.
class DangeroadFlag : public Engine::Component, public RunScore {
 public:
  void Awake() override {
    // Makes this component the object that RunScore::Instance() returns, which is how a test below
    // reads the flag.
    Engine::Provided<RunScore>::Provide(*this, *this);
    EventManager::Instance()->DangeroadCreated.Subscribe(this, &DangeroadFlag::Set);
    EventManager::Instance()->Revive.Subscribe(this, &DangeroadFlag::Clear);
  }
  void OnDestroy() override {
    EventManager::Instance()->DangeroadCreated.Unsubscribe(this, &DangeroadFlag::Set);
    EventManager::Instance()->Revive.Unsubscribe(this, &DangeroadFlag::Clear);
  }
  RunTally Tally() const override { return {.isDangeroad = isDangeroad}; }
  bool IsDangeroad() const override { return isDangeroad; }

 private:
  void Set() { isDangeroad = true; }
  void Clear() { isDangeroad = false; }
  bool isDangeroad = false;
};

// The cut state alone: the hub, the dangeroad flag and the road generator, with no road laid (no
// frame runs, so the generator never starts).
class RoadWidthTest : public Testing::WorldTest {
 protected:
  void SetUp() override {
    world.Build([&] {
      // The hub is added first because DangeroadFlag subscribes to its instance in Awake.
      world.CreateObject("EventManager").AddComponent<EventManager>();
      world.CreateObject("ScoreManager").AddComponent<DangeroadFlag>();
      world.CreateObject("TileManager").AddComponent<TileManager>();
    });
    EventManager::Instance()->DangeroadCreated.Subscribe(Engine::HandlerKey::Tagged(this, 0),
                                                          [this] { ++dangeroads; });
  }

  TileManager& Road() { return *TileManager::I(); }
  int dangeroads = 0;
};

// Cuts applied in turn to a full road. lastFallingWidth belongs to the final cut alone, the other
// results to all of them together.
struct CutCase {
  std::vector<float> hangovers;
  float lastFallingWidth;
  double width, cutLeft, cutRight;
  double leftOffset, leftScaleZ, rightOffset, rightScaleZ;
};

// The expected filler offset is half the road plus half the opposite side's cut, and the scale is
// that cut over the road width. For 0.3 then -0.5 the road is 5 - 0.6 - 1.0 = 3.4 wide, so the
// left offset is 1.7 + 0.5 = 2.2 and the right one 1.7 + 0.3 = 2.0.
TEST_F(RoadWidthTest, CutsNarrowTheRoadFromTheSideAwayFromTheRunner) {
  const CutCase cases[] = {
      // A runner right of its new centre line: the left side goes.
      {{0.3f}, 0.6f, 4.4, 0.6, 0, 2.2, 0, 2.5, 0.6 / 4.4},
      {{-0.3f}, 0.6f, 4.4, 0, 0.6, 2.5, 0.6 / 4.4, 2.2, 0},
      {{0.3f, -0.5f}, 1.0f, 3.4, 0.6, 1.0, 2.2, 1.0 / 3.4, 2.0, 0.6 / 3.4},
  };
  for (const CutCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.hangovers));
    // The cases share one road, so the previous case's cuts have to go first.
    Road().RestoreRoad();
    float fallingWidth = 0;
    for (float hangover : c.hangovers) fallingWidth = Road().ChangeRoadWidth(hangover);

    constexpr double Near = 1e-6;
    EXPECT_NEAR(fallingWidth, c.lastFallingWidth, Near);
    EXPECT_NEAR(Road().CurrentRoadWidth, c.width, Near);
    EXPECT_NEAR(Road().OverallCutLeft, c.cutLeft, Near);
    EXPECT_NEAR(Road().OverallCutRight, c.cutRight, Near);
    EXPECT_DOUBLE_EQ(Road().CurrentRoadWidth,
                     TileManager::BaseRoadWidth - Road().OverallCutLeft - Road().OverallCutRight);
    EXPECT_NEAR(Road().CurrentLeftCornerFillersPosOffset, c.leftOffset, Near);
    EXPECT_NEAR(Road().CurrentLeftCornerFillersScaleZ, c.leftScaleZ, Near);
    EXPECT_NEAR(Road().CurrentRightCornerFillersPosOffset, c.rightOffset, Near);
    EXPECT_NEAR(Road().CurrentRightCornerFillersScaleZ, c.rightScaleZ, Near);
  }
}

TEST_F(RoadWidthTest, TheDangeroadIsAnnouncedOnceUntilARevive) {
  Road().ChangeRoadWidth(-1.0f);
  EXPECT_EQ(dangeroads, 0) << "3 wide is no dangeroad";
  Road().ChangeRoadWidth(-0.5f);
  // 5 - 2.0 - 1.0 leaves exactly 2, which must not be announced yet.
  EXPECT_DOUBLE_EQ(Road().CurrentRoadWidth, 2.0);
  EXPECT_EQ(dangeroads, 0);

  Road().RestoreRoad();
  Road().ChangeRoadWidth(-2.0f);
  EXPECT_DOUBLE_EQ(Road().CurrentRoadWidth, 1.0);
  EXPECT_EQ(dangeroads, 1);
  EXPECT_TRUE(RunScore::Instance()->IsDangeroad());
  Road().ChangeRoadWidth(0.1f);
  EXPECT_EQ(dangeroads, 1) << "narrower still, but already a dangeroad";

  // One revive has to reach both the road and the flag. The cut after it leaves 5 - 4 = 1 again,
  // so the counter can only rise if the road's own state was reset too.
  EventManager::Instance()->OnRevive();
  EXPECT_DOUBLE_EQ(Road().CurrentRoadWidth, 5.0);
  EXPECT_FALSE(RunScore::Instance()->IsDangeroad());
  Road().ChangeRoadWidth(2.0f);
  EXPECT_EQ(dangeroads, 2) << "the restored road can become a dangeroad again";
}

}  // namespace
