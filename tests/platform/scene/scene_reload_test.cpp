// When a requested scene load happens: the first at once, every later one at a frame boundary, so
// that no caller and no handler still due in the same raise is left holding destroyed objects.
#include <string>
#include <vector>

#include "platform/events/event.h"
#include "platform/scene/ref.h"
#include "support/world_fixture.h"

namespace {

using Engine::Component;
using Engine::HandlerKey;
using Engine::SceneObject;
using Steps = std::vector<std::string>;

// A scene-bound listener of a button's click, as the screens have them.
class ClickCounter : public Component {
 public:
  void Start() override { started = true; }
  void OnClick() { ++clicks; }
  int clicks = 0;
  bool started = false;
};

class DestroyCounter : public Component {
 public:
  explicit DestroyCounter(int& destroyed_) : destroyed(destroyed_) {}
  void OnDestroy() override { ++destroyed; }

 private:
  int& destroyed;
};

class SceneReloadTest : public Testing::WorldTest {
 protected:
  Engine::Event<> click;  // outlives the scene's objects, as an event of a surviving object does
  Steps journal;
  int loads = 0;

  void SetUp() override {
    world.SceneLoaded.Subscribe(HandlerKey::Tagged(this, 0),
                                [this](const std::string& name, Engine::SceneLoadMode) { journal.push_back(name); });
    world.RegisterScene("game", [this](Engine::World& w) {
      ++loads;
      w.CreateObject("counter" + std::to_string(loads)).AddComponent<ClickCounter>();
    });
    world.RegisterScene("menu", [](Engine::World& w) { w.CreateObject("menu"); });
  }

  ClickCounter* Counter() {
    SceneObject* object = world.FindObject("counter" + std::to_string(loads));
    return object ? object->GetComponent<ClickCounter>() : nullptr;
  }
};

TEST_F(SceneReloadTest, TheFirstLoadBuildsTheSceneAtOnce) {
  world.LoadScene("game");
  EXPECT_EQ(journal, Steps{"game"});
  ASSERT_NE(Counter(), nullptr) << "the app's first frame finds its scene built";
  RunFrames(1);
  EXPECT_TRUE(Counter()->started);
}

// The click's first handler asks for the reload; its second still runs on the scene it was
// subscribed from (under AddressSanitizer, a reload at once would be a use after free here).
TEST_F(SceneReloadTest, AReloadAskedForBetweenFramesWaitsForTheNextFrameToStart) {
  world.LoadScene("game");
  ClickCounter* counter = Counter();
  const Engine::Ref<ClickCounter> old = counter;
  click.Subscribe(HandlerKey::Tagged(this, 1), [this] { world.LoadScene("game"); });
  click.Subscribe(counter, &ClickCounter::OnClick);
  RunFrames(1);
  journal.clear();

  click.Raise();
  EXPECT_EQ(counter->clicks, 1);
  EXPECT_TRUE(old) << "nothing goes before the next frame";
  EXPECT_TRUE(journal.empty());

  RunFrames(1);
  EXPECT_FALSE(old);
  EXPECT_EQ(journal, Steps{"game"});
  ASSERT_NE(Counter(), nullptr);
  EXPECT_TRUE(Counter()->started) << "the new scene starts in the frame that built it";
}

TEST_F(SceneReloadTest, OfSeveralRequestsTheLastWinsAndOneMadeByALoadWaitsForTheNextBoundary) {
  world.LoadScene("game");
  world.LoadScene("menu");
  world.LoadScene("game");
  EXPECT_EQ(journal, Steps{"game"}) << "only the first load has happened";
  world.SceneLoaded.Subscribe(HandlerKey::Tagged(this, 2), [this](const std::string& name, Engine::SceneLoadMode) {
    if (name == "game") world.LoadScene("menu");
  });

  RunFrames(1);
  EXPECT_EQ(journal, (Steps{"game", "game", "menu"})) << "the frame starts with the game and ends with the menu";
  EXPECT_NE(world.FindObject("menu"), nullptr);
  EXPECT_EQ(world.ObjectCount(), 1);

  world.LoadScene("nowhere");
  EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Unknown scene \"nowhere\""), 1) << "told when asked";
  RunFrames(1);
  EXPECT_NE(world.FindObject("menu"), nullptr) << "an unknown scene leaves the loaded one alone";
}

// The reload's teardown takes the scene's objects; the child, destroyed before, is not among them
// and goes in its own right, its steps run, right after.
TEST_F(SceneReloadTest, AChildOfASurvivorDestroyedBeforeAReloadStillRunsItsDestroySteps) {
  world.LoadScene("game");
  int destroyed = 0;
  SceneObject& survivor = world.CreateObject("survivor");
  survivor.MarkSurvivesReload();
  SceneObject& child = world.CreateObject("child", &survivor.GetTransform());
  child.AddComponent<DestroyCounter>(destroyed);

  world.Destroy(child);
  world.LoadScene("game");
  RunFrames(1);
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(world.FindObject("child"), nullptr);
  EXPECT_TRUE(survivor.Children().empty());
  EXPECT_EQ(journal, (Steps{"game", "game"}));
}

}  // namespace
