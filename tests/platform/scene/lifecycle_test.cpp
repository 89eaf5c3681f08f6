#include <stdexcept>
#include <string>
#include <vector>

#include "platform/scene/ref.h"
#include "platform/scene/single_instance.h"
#include "support/world_fixture.h"

using Engine::Component;
using Engine::SceneObject;

namespace {

// Writes every step it hears to a shared journal as "<name>.<step>".
class Journal : public Component {
 public:
  Journal(std::vector<std::string>& out_, std::string name_) : out(out_), name(std::move(name_)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update(float) override { Note("Update"); }
  void LateUpdate(float) override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* step) { out.push_back(name + "." + step); }
  std::vector<std::string>& out;
  std::string name;
};

// The journal outlives the world, which still runs OnDisable/OnDestroy as the test ends.
struct JournalStorage {
  std::vector<std::string> journal;
};

class LifecycleTest : public JournalStorage, public Testing::WorldTest {
 protected:
  SceneObject& Make(const std::string& name, Engine::Transform* parent = nullptr) {
    SceneObject& object = world.CreateObject(name, parent);
    object.AddComponent<Journal>(journal, name);
    return object;
  }
  std::vector<std::string> Take() { return std::exchange(journal, {}); }
};

using Steps = std::vector<std::string>;

TEST_F(LifecycleTest, CreationRunsAwakeAndEnableAtOnceAndStartBeforeFirstUpdate) {
  Make("a");
  EXPECT_EQ(Take(), (Steps{"a.Awake", "a.OnEnable"}));
  RunFrames(2);
  EXPECT_EQ(Take(), (Steps{"a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, SceneLoadCreatesEverythingBeforeAnyStart) {
  world.RegisterScene("game", [this](Engine::World&) {
    SceneObject& a = Make("a");
    Make("b", &a.GetTransform());
    Make("c");
  });
  world.LoadScene("game");
  EXPECT_EQ(Take(), (Steps{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "c.Awake", "c.OnEnable"}));
  RunFrames(1);
  EXPECT_EQ(Take(), (Steps{"a.Start", "b.Start", "c.Start", "a.Update", "b.Update", "c.Update", "a.LateUpdate",
                           "b.LateUpdate", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, HiddenObjectWakesAndStartsOnFirstShow) {
  SceneObject* hidden = nullptr;
  world.Build([&] {
    hidden = &Make("h");
    hidden->SetActive(false);
  });
  RunFrames(1);
  EXPECT_TRUE(Take().empty());

  hidden->SetActive(true);
  EXPECT_EQ(Take(), (Steps{"h.Awake", "h.OnEnable"}));
  RunFrames(1);
  EXPECT_EQ(Take(), (Steps{"h.Start", "h.Update", "h.LateUpdate"}));

  hidden->SetActive(false);
  hidden->SetActive(true);
  RunFrames(1);
  EXPECT_EQ(Take(), (Steps{"h.OnDisable", "h.OnEnable", "h.Update", "h.LateUpdate"})) << "Awake and Start run once";
}

// Woken ahead, a hidden tree runs only its Awake steps, parents first, and a shown object is left
// alone; the tree's showing runs OnEnable, then Start before the first Update.
TEST_F(LifecycleTest, AHiddenTreeWokenAheadWaitsForItsShowingToEnableAndStart) {
  SceneObject* screen = nullptr;
  world.Build([&] {
    screen = &Make("screen");
    Make("button", &Make("panel", &screen->GetTransform()).GetTransform());
    screen->SetActive(false);
  });
  SceneObject& shown = Make("shown");
  Take();

  world.AwakeHidden(*screen);
  world.AwakeHidden(shown);
  EXPECT_EQ(Take(), (Steps{"screen.Awake", "panel.Awake", "button.Awake"}));
  RunFrames(1);
  EXPECT_EQ(Take(), (Steps{"shown.Start", "shown.Update", "shown.LateUpdate"}));

  screen->SetActive(true);
  EXPECT_EQ(Take(), (Steps{"screen.OnEnable", "panel.OnEnable", "button.OnEnable"})) << "Awake runs once";
  RunFrames(1);
  EXPECT_EQ(Take(), (Steps{"screen.Start", "panel.Start", "button.Start", "screen.Update", "panel.Update",
                           "button.Update", "shown.Update", "screen.LateUpdate", "panel.LateUpdate",
                           "button.LateUpdate", "shown.LateUpdate"}));
}

// The world skips the shown and hidden steps a class leaves empty, so a class that inherits them
// from one between it and Component must still hear them.
TEST_F(LifecycleTest, StepsInheritedFromABaseAreHeard) {
  class Inheriting : public Journal {
   public:
    using Journal::Journal;
  };
  SceneObject& object = world.CreateObject("heir");
  object.AddComponent<Inheriting>(journal, "heir");
  object.SetActive(false);
  object.SetActive(true);
  EXPECT_EQ(Take(), (Steps{"heir.Awake", "heir.OnEnable", "heir.OnDisable", "heir.OnEnable"}));
}

TEST_F(LifecycleTest, HidingAParentHidesChildren) {
  SceneObject& parent = Make("p");
  Make("c", &parent.GetTransform());
  RunFrames(1);
  Take();
  parent.SetActive(false);
  RunFrames(1);
  EXPECT_EQ(Take(), (Steps{"p.OnDisable", "c.OnDisable"}));
  EXPECT_FALSE(parent.Children()[0]->ActiveInHierarchy());
  EXPECT_TRUE(parent.Children()[0]->ActiveSelf());
}

// Transforms, graphics and labels have no Start and no steps: they count as started as soon as
// they are shown, and not before, without waiting for a start pass.
TEST_F(LifecycleTest, APartWithNothingToStartHasStartedOnceShown) {
  struct Plain : Component {};
  SceneObject& hidden = world.CreateObject("h");
  hidden.SetActive(false);
  const Plain& plain = hidden.AddComponent<Plain>();
  RunFrames(1);
  EXPECT_FALSE(plain.HasStarted());
  hidden.SetActive(true);
  EXPECT_TRUE(plain.HasStarted());
}

// A part hidden of itself sits out its parent's hiding and showing, and what is under it with it,
// until it is shown itself.
TEST_F(LifecycleTest, APartHiddenOfItselfKeepsItsTreeOutOfViewAsItsParentComesAndGoes) {
  SceneObject& screen = Make("s");
  SceneObject& badge = Make("b", &screen.GetTransform());
  SceneObject& label = Make("l", &badge.GetTransform());
  badge.SetActive(false);
  RunFrames(1);
  Take();
  screen.SetActive(false);
  screen.SetActive(true);
  EXPECT_EQ(Take(), (Steps{"s.OnDisable", "s.OnEnable"}));
  EXPECT_FALSE(label.ActiveInHierarchy());
  badge.SetActive(true);
  EXPECT_EQ(Take(), (Steps{"b.OnEnable", "l.OnEnable"}));
  EXPECT_TRUE(label.ActiveInHierarchy());
}

// Destroys its own object from inside its Update.
class SelfDestroyer : public Component {
 public:
  void Update(float) override { GetWorld().Destroy(Object()); }
};

TEST_F(LifecycleTest, DestructionWaitsForTheFrameEndAndGoesChildrenFirst) {
  SceneObject& parent = Make("p");
  SceneObject& child = Make("c", &parent.GetTransform());
  Engine::Ref<Journal> ref = child.GetComponent<Journal>();
  RunFrames(1);
  Take();

  world.Destroy(parent);
  EXPECT_TRUE(ref) << "still alive until the frame ends";
  RunFrames(1);
  EXPECT_EQ(Take(), (Steps{"c.OnDisable", "c.OnDestroy", "p.OnDisable", "p.OnDestroy"}));
  EXPECT_FALSE(ref);
  EXPECT_EQ(world.ObjectCount(), 0);
}

TEST_F(LifecycleTest, AnObjectCanDestroyItselfDuringItsUpdate) {
  SceneObject& doomed = Make("d");
  doomed.AddComponent<SelfDestroyer>();
  Make("after");
  RunFrames(1);
  EXPECT_EQ(Take(), (Steps{"d.Awake", "d.OnEnable", "after.Awake", "after.OnEnable", "d.Start", "after.Start",
                           "d.Update", "after.Update", "after.LateUpdate", "d.OnDisable", "d.OnDestroy"}));
  EXPECT_EQ(world.FindObject("d"), nullptr);
}

TEST_F(LifecycleTest, HiddenObjectsNeverWokenGetNoDestroyCallbacks) {
  SceneObject* hidden = nullptr;
  world.Build([&] {
    hidden = &Make("h");
    hidden->SetActive(false);
  });
  world.Destroy(*hidden);
  RunFrames(1);
  EXPECT_TRUE(Take().empty());
}

// A manager that must exist once: a second copy removes itself.
class Hub : public Component, public Engine::SingleInstance<Hub> {
 public:
  void Awake() override {
    if (!ClaimInstance()) return;
    Object().MarkSurvivesReload();
    ++awakeCount;
  }
  int awakeCount = 0;
};

TEST_F(LifecycleTest, ReloadKeepsSurvivorsAndRebuildsTheRest) {
  int loads = 0;
  std::vector<std::string> notices;
  world.SceneLoaded.Subscribe(Engine::HandlerKey::Tagged(this, 0),
                              [&](const std::string& name, Engine::SceneLoadMode) { notices.push_back(name); });
  world.RegisterScene("game", [&](Engine::World& w) {
    ++loads;
    w.CreateObject("hub").AddComponent<Hub>();
    Make("scene" + std::to_string(loads));
  });
  world.LoadScene("game");
  Hub* first = Hub::Instance();
  ASSERT_NE(first, nullptr);
  RunFrames(1);
  Take();

  // Requested during a frame, the reload happens at that frame's end.
  struct Reloader : Component {
    void Update(float) override { GetWorld().LoadScene("game"); }
  };
  SceneObject& reloader = world.CreateObject("reloader");
  reloader.AddComponent<Reloader>();
  RunFrames(1);

  EXPECT_EQ(Hub::Instance(), first) << "the surviving hub keeps its place";
  EXPECT_EQ(first->awakeCount, 1);
  EXPECT_EQ(world.FindObject("reloader"), nullptr);
  EXPECT_EQ(world.FindObject("scene1"), nullptr);
  ASSERT_NE(world.FindObject("scene2"), nullptr);
  int hubs = 0;
  for (SceneObject* root : world.RootObjects()) hubs += root->Name() == "hub";
  EXPECT_EQ(hubs, 1) << "the second hub destroyed itself";
  EXPECT_EQ(notices, (Steps{"game", "game"}));
  EXPECT_EQ(Take(), (Steps{"scene1.Update", "scene1.LateUpdate", "scene1.OnDisable", "scene1.OnDestroy",
                           "scene2.Awake", "scene2.OnEnable"}));
  RunFrames(1);
  EXPECT_EQ(Take(), (Steps{"scene2.Start", "scene2.Update", "scene2.LateUpdate"}));
}

TEST_F(LifecycleTest, TemplatesBuildWholeTreesBeforeAwake) {
  world.Templates().Register("Prefabs/Thing", [this](SceneObject& root) {
    root.AddComponent<Journal>(journal, "root");
    SceneObject& child = world.CreateObject("child", &root.GetTransform());
    child.AddComponent<Journal>(journal, "child");
    child.GetTransform().SetLocalPosition({1, 0, 0});
  });
  SceneObject* thing = world.Instantiate("Prefabs/Thing", {10, 0, 0}, 90);
  ASSERT_NE(thing, nullptr);
  EXPECT_EQ(thing->Name(), "Thing");
  EXPECT_EQ(Take(), (Steps{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
  Engine::Vec3 childPos = thing->FindChild("child")->GetTransform().Position();
  EXPECT_EQ(childPos, Engine::Vec3(10, 0, -1)) << "yaw 90 turns local +x onto world -z";

  EXPECT_EQ(world.Instantiate("Prefabs/Missing"), nullptr);
  EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Unknown template \"Prefabs/Missing\""), 1);
}

}  // namespace

namespace {

class Thrower : public Component {
 public:
  void Start() override { throw std::runtime_error("no road"); }
  void Update(float) override { throw std::runtime_error("still no road"); }
};

TEST_F(LifecycleTest, AFailingStepIsLoggedAndTheFrameGoesOn) {
  world.CreateObject("broken").AddComponent<Thrower>();
  Make("after");
  RunFrames(2);
  EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Start of \"broken\" failed: no road"), 1);
  EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Update of \"broken\" failed: still no road"), 2);
  EXPECT_EQ(Take(), (Steps{"after.Awake", "after.OnEnable", "after.Start", "after.Update", "after.LateUpdate",
                           "after.Update", "after.LateUpdate"}));
}

// Notes "<name>.<phase>" each time the world steps it; in every phase but the input unless told.
class PhaseJournal : public Engine::WorldSystem {
 public:
  static inline std::vector<std::string>* out = nullptr;
  explicit PhaseJournal(const char* name_) : name(name_) {}
  void Step(Engine::FramePhase phase, float) override {
    static constexpr const char* names[] = {"Input", "Routines", "Tweens", "Triggers", "Effects"};
    out->push_back(name + "." + names[static_cast<int>(phase)]);
  }

 private:
  std::string name;
};
struct PlainSystem : PhaseJournal {
  explicit PlainSystem(Engine::World&) : PhaseJournal("plain") {}
};
struct InputSystem : PhaseJournal {
  explicit InputSystem(Engine::World&) : PhaseJournal("input") {}
  unsigned StepPhases() const override { return Engine::PhaseBit(Engine::FramePhase::Input); }
};
struct EffectsSystem : PhaseJournal {
  explicit EffectsSystem(Engine::World&) : PhaseJournal("effects") {}
  unsigned StepPhases() const override { return Engine::PhaseBit(Engine::FramePhase::Effects); }
};

// The interface takes the pointer before anything starts or updates, so a click acts within its
// frame; and no system is called in a phase it did not ask for.
TEST_F(LifecycleTest, SystemsStepInTheirOwnPhasesWithTheInputFirst) {
  PhaseJournal::out = &journal;
  world.System<PlainSystem>();
  world.System<EffectsSystem>();
  world.System<InputSystem>();
  Make("a");
  Take();
  RunFrames(1);
  EXPECT_EQ(Take(), (Steps{"input.Input", "a.Start", "a.Update", "plain.Routines", "plain.Tweens", "a.LateUpdate",
                           "plain.Triggers", "plain.Effects", "effects.Effects"}));
}

struct CountedSystem : Engine::WorldSystem {
  static inline int made = 0;
  explicit CountedSystem(Engine::World&) { ++made; }
};

// Systems are found again by a slot their type keeps for every world: a world after another
// still makes its own, and never finds the one that went with the last.
TEST(WorldSystemsTest, EachWorldMakesItsOwnAndFindsItAgain) {
  CountedSystem::made = 0;
  const CountedSystem* first = nullptr;
  {
    Engine::World world;
    first = &world.System<CountedSystem>();
    EXPECT_EQ(&world.System<CountedSystem>(), first);
    world.System<PlainSystem>();
    EXPECT_EQ(&world.System<CountedSystem>(), first) << "another type's system took no slot of this one";
  }
  Engine::World world;
  CountedSystem& second = world.System<CountedSystem>();
  EXPECT_EQ(CountedSystem::made, 2);
  EXPECT_EQ(&world.System<CountedSystem>(), &second);
}

}  // namespace
