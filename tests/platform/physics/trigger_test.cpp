/*
 * Checks when overlaps between trigger boxes and bodies are reported, in what order and how often.
 * Trigger and Runner build the two sides, each with a Recorder that writes into one shared
 * journal, so the order between the two objects shows as well. Frame runs one world frame and
 * hands back just that frame's entries. The tests place or change objects, call Frame and compare
 * exact lists, where an empty list means silence. Mover and OnEnter serve the tests that need
 * motion or changes made inside a callback.
 */
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/trigger_body.h"
#include "support/world_fixture.h"

using Engine::BoxCollider;
using Engine::Collider;
using Engine::Component;
using Engine::SceneObject;
using Engine::Vec3;

namespace {

using Events = std::vector<std::string>;

// Writes "<own object>.enter(<other object>)" and ".exit(...)" to a shared journal.
class Recorder : public Component {
 public:
  // Keeps a reference, so the journal handed in must outlive the frames in which this component
  // can hear anything.
  explicit Recorder(Events& out_) : out(out_) {}
  void OnTriggerEnter(Collider& other) override { Note("enter", other); }
  void OnTriggerExit(Collider& other) override { Note("exit", other); }

 private:
  void Note(const char* what, Collider& other) {
    out.push_back(Object().Name() + "." + what + "(" + other.Object().Name() + ")");
  }
  Events& out;
};

// Moves its object along +x at a steady speed.
class Mover : public Component {
 public:
  explicit Mover(float speed_) : speed(speed_) {}
  void Update(float dt) override {
    Engine::Transform& t = GetTransform();
    // Scaled by the frame's length: speed 4 with dt 0.25 moves exactly 1 unit, so box edges are
    // met on whole numbers.
    t.SetPosition(t.Position() + Vec3(speed * dt, 0, 0));
  }

 private:
  float speed;
};

// Runs a callback on every trigger enter it hears.
class OnEnter : public Component {
 public:
  // The tests pass lambdas that capture their locals by reference, so those must still exist
  // whenever an enter arrives.
  explicit OnEnter(std::function<void(Collider&)> action_) : action(std::move(action_)) {}
  void OnTriggerEnter(Collider& other) override { action(other); }

 private:
  std::function<void(Collider&)> action;
};

class TriggerTest : public Testing::WorldTest {
 protected:
  Events journal;

  // A trigger box (by default 2 wide in x) centred at (x, 0, 0).
  SceneObject& Trigger(const std::string& name, float x, Vec3 size = {2, 5, 4}) {
    SceneObject& object = world.CreateObject(name);
    object.GetTransform().SetPosition({x, 0, 0});
    auto& box = object.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(true);
    object.AddComponent<Recorder>(journal);
    return object;
  }

  // The TriggerBody is what lets this object meet triggers; its own collider stays a plain one.
  // Every call names its object "runner", so the journal cannot tell two of them apart.
  SceneObject& Runner(Vec3 position, Vec3 size = {2, 1, 1}) {
    SceneObject& object = world.CreateObject("runner");
    object.GetTransform().SetPosition(position);
    object.AddComponent<BoxCollider>().SetSize(size);
    object.AddComponent<Engine::TriggerBody>();
    object.AddComponent<Recorder>(journal);
    return object;
  }

  // Empties the journal as it returns it, so no entry is carried into the next frame's comparison.
  Events Frame(float dt = Testing::FrameTime) {
    world.Frame(dt);
    return std::exchange(journal, {});
  }
};

TEST_F(TriggerTest, RunnerCrossingThreePiecesEntersAndLeavesEachInTurn) {
  Trigger("t1", 0);  // x -1..1
  Trigger("t2", 2);  // x  1..3
  Trigger("t3", 4);  // x  3..5
  // 2 wide, one unit per frame, so every other frame it only touches a face of the next piece.
  Runner({-3, 0, 0}).AddComponent<Mover>(4.0f);
  // One list per frame, with the runner moved before overlaps are judged: after frame 1 it spans
  // -3..-1 and only touches t1, after frame 2 it spans -2..0 and enters. In frame 5 it spans 1..3,
  // so it leaves t1 while merely touching t3.
  const Events expected[] = {
      {},  // x -2, touching t1
      {"t1.enter(runner)", "runner.enter(t1)"},
      {},  // x 0, touching t2
      {"t2.enter(runner)", "runner.enter(t2)"},
      {"t1.exit(runner)", "runner.exit(t1)"},
      {"t3.enter(runner)", "runner.enter(t3)"},
      {"t2.exit(runner)", "runner.exit(t2)"},
      {},
      {"t3.exit(runner)", "runner.exit(t3)"},
      {},
  };
  int frame = 0;
  for (const Events& events : expected) {
    SCOPED_TRACE("frame " + std::to_string(++frame));
    EXPECT_EQ(Frame(0.25f), events);
  }
}

TEST_F(TriggerTest, LeavesComeBeforeEntersAndEntersGoByCreation) {
  Trigger("t1", 0);
  Trigger("t3", 4);  // made before t2, so it is heard first
  Trigger("t2", 2);
  SceneObject& runner = Runner({-1, 0, 0});
  EXPECT_EQ(Frame(), (Events{"t1.enter(runner)", "runner.enter(t1)"}));

  runner.GetTransform().SetPosition({3, 0, 0});  // x 2..4: out of t1, into t2 and t3
  EXPECT_EQ(Frame(), (Events{"t1.exit(runner)", "runner.exit(t1)", "t3.enter(runner)", "runner.enter(t3)",
                             "t2.enter(runner)", "runner.enter(t2)"}));
  EXPECT_EQ(Frame(), Events{}) << "events only on change";
}

TEST_F(TriggerTest, TouchingFacesDoNotCount) {
  Trigger("t", 0, {2, 2, 2});  // -1..1 on every axis
  struct Case {
    const char* what;
    Vec3 position;
    bool enters;
  };
  const Case cases[] = {
      {"against the side", {2, 0, 0}, false},
      {"resting on top", {0, 2, 0}, false},
      {"against the back", {0, 0, -2}, false},
      {"corner to corner", {2, 2, 2}, false},
      {"a little inside", {1.99f, 0, 0}, true},
      {"deep inside", {0, 0, 0}, true},
  };
  // One trigger serves every case, so each runner must be gone, and its overlap forgotten, before
  // the next is made. The runner at 1.99 spans 0.99..2.99 and so overlaps by just 0.01 in x.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SceneObject& runner = Runner(c.position, {2, 2, 2});
    EXPECT_EQ(Frame(), c.enters ? (Events{"t.enter(runner)", "runner.enter(t)"}) : Events{});
    world.Destroy(runner);
    EXPECT_EQ(Frame(), Events{}) << "a body destroyed while overlapping leaves silently";
  }
}

TEST_F(TriggerTest, HiddenOrDestroyedWhileOverlappingGivesNoExit) {
  struct Case {
    const char* what;
    bool triggerGoes;
    bool hide;  // else destroy
  };
  for (Case c : {Case{"trigger hidden", true, true}, Case{"trigger destroyed", true, false},
                 Case{"runner hidden", false, true}, Case{"runner destroyed", false, false}}) {
    SCOPED_TRACE(c.what);
    SceneObject* trigger = &Trigger("t", 0);
    SceneObject* runner = &Runner({0, 0, 0});
    EXPECT_EQ(Frame(), (Events{"t.enter(runner)", "runner.enter(t)"}));

    // References to the pointers, not copies, so clearing gone below also clears trigger or runner
    // itself.
    SceneObject*& gone = c.triggerGoes ? trigger : runner;
    SceneObject*& stays = c.triggerGoes ? runner : trigger;
    if (c.hide) {
      gone->SetActive(false);
    } else {
      world.Destroy(*gone);
      gone = nullptr;
    }
    EXPECT_EQ(Frame(), Events{});
    // Now the boxes are well apart; a pair still remembered from before would give an exit here.
    stays->GetTransform().SetPosition({10, 0, 0});
    EXPECT_EQ(Frame(), Events{}) << "nor later, when the two part";

    if (c.hide) {
      stays->GetTransform().SetPosition({0, 0, 0});
      gone->SetActive(true);
      EXPECT_EQ(Frame(), (Events{"t.enter(runner)", "runner.enter(t)"})) << "shown again inside: a fresh enter";
      world.Destroy(*gone);
    }
    world.Destroy(*stays);
    // Lets the destroyed objects go and discards the journal, so the next case starts with neither
    // of them.
    Frame();
  }
}

TEST_F(TriggerTest, HiddenAndShownBetweenFramesEntersAgain) {
  SceneObject& trigger = Trigger("t", 0);
  Runner({0, 0, 0});
  EXPECT_EQ(Frame(), (Events{"t.enter(runner)", "runner.enter(t)"}));
  // Both calls fall between two passes, so the boxes overlap in each; the enter comes again only
  // because hiding forgets the pair at once.
  trigger.SetActive(false);
  trigger.SetActive(true);
  EXPECT_EQ(Frame(), (Events{"t.enter(runner)", "runner.enter(t)"}));
}

// What an object used again instead of made anew relies on.
TEST_F(TriggerTest, RenewedTriggerIsHeardAsTheNewestAndFreshlyEntered) {
  SceneObject& older = Trigger("older", 0);
  Trigger("newer", 0);
  SceneObject& runner = Runner({0, 0, 0});
  EXPECT_EQ(Frame(), (Events{"older.enter(runner)", "runner.enter(older)", "newer.enter(runner)",
                             "runner.enter(newer)"}));

  // The pair is dropped along with the old place in the order, while newer's pair is kept and
  // stays silent.
  older.GetComponent<BoxCollider>()->RenewCreationOrder();
  EXPECT_EQ(Frame(), (Events{"older.enter(runner)", "runner.enter(older)"})) << "no exit, then a fresh enter";

  // Leaving both and coming back enters both in one frame, which puts the new order to the test:
  // newer now comes before older.
  runner.GetTransform().SetPosition({10, 0, 0});
  Frame();
  runner.GetTransform().SetPosition({0, 0, 0});
  EXPECT_EQ(Frame(), (Events{"newer.enter(runner)", "runner.enter(newer)", "older.enter(runner)",
                             "runner.enter(older)"}));
}

TEST_F(TriggerTest, CallbacksMayDestroyHideAndCreateDuringThePass) {
  SceneObject& t1 = Trigger("t1", 0);
  t1.AddComponent<OnEnter>([&](Collider&) { world.Destroy(t1); });
  SceneObject& t2 = Trigger("t2", 0);
  SceneObject& t3 = Trigger("t3", 0);
  SceneObject& runner = Runner({0, 0, 0});
  runner.AddComponent<OnEnter>([&](Collider& other) {
    // Acts on t1 alone. Without this check the enters of t2 and t4 in the next frame would run the
    // changes again, on a t3 already destroyed.
    if (other.Object().Name() != "t1") return;
    // t2 and t3 overlap the runner from the start, so both had an enter coming in this pass;
    // hiding cancels it even though t2 is shown again at once.
    t2.SetActive(false);
    t2.SetActive(true);
    world.Destroy(t3);
    Trigger("t4", 0);
  });

  EXPECT_EQ(Frame(), (Events{"t1.enter(runner)", "runner.enter(t1)"}))
      << "t1 destroying itself still lets the runner hear it; t2 and t3 went before their turn";
  EXPECT_EQ(world.FindObject("t1"), nullptr);
  EXPECT_EQ(world.FindObject("t3"), nullptr);
  EXPECT_EQ(Frame(), (Events{"t2.enter(runner)", "runner.enter(t2)", "t4.enter(runner)", "runner.enter(t4)"}))
      << "the shown-again t2 and the new t4 take part from the next frame, once each";

  runner.GetTransform().SetPosition({10, 0, 0});
  EXPECT_EQ(Frame(), (Events{"t2.exit(runner)", "runner.exit(t2)", "t4.exit(runner)", "runner.exit(t4)"}));
}

// The road's pieces move too (they fall away after a cut): a trigger that moves, through its own
// transform, its parent's or its size, is met where it is now.
TEST_F(TriggerTest, TriggersThatMoveAreMetWhereTheyAre) {
  SceneObject& holder = world.CreateObject("holder");
  SceneObject& trigger = Trigger("t", 10);
  // At x 9..11 it is clear of the runner, which stays put throughout: each event below comes from
  // a change on the trigger's side.
  trigger.GetTransform().SetParent(&holder.GetTransform(), true);
  Runner({0, 0, 0});
  EXPECT_EQ(Frame(), Events{});

  trigger.GetTransform().SetPosition({1.5f, 0, 0});  // x 0.5..2.5 against the runner's -1..1
  EXPECT_EQ(Frame(), (Events{"t.enter(runner)", "runner.enter(t)"}));
  // Puts the trigger at z 8..12 against the runner's -0.5..0.5, while x still overlaps.
  holder.GetTransform().SetLocalPosition({0, 0, 10});
  EXPECT_EQ(Frame(), (Events{"t.exit(runner)", "runner.exit(t)"})) << "carried away by its parent";
  holder.GetTransform().SetLocalPosition({0, 0, 0});
  EXPECT_EQ(Frame(), (Events{"t.enter(runner)", "runner.enter(t)"}));
  trigger.GetComponent<BoxCollider>()->SetSize({0.2f, 5, 4});  // x 1.4..1.6
  EXPECT_EQ(Frame(), (Events{"t.exit(runner)", "runner.exit(t)"})) << "shrunk off the runner";
}

TEST_F(TriggerTest, ColliderAddedToABodyLaterTakesPart) {
  Trigger("t", 3);  // x 2..4
  SceneObject& runner = Runner({0, 0, 0});
  EXPECT_EQ(Frame(), Events{});
  // The first collider's -1..1 stays short of the trigger's 2, so only this second one can make
  // the pair.
  runner.AddComponent<BoxCollider>().SetSize({6, 1, 1});  // x -3..3
  EXPECT_EQ(Frame(), (Events{"t.enter(runner)", "runner.enter(t)"}));
}

TEST_F(TriggerTest, OnlyBodiesMeetTriggersAndEachPairIsHeardOnce) {
  Trigger("t", 0);
  Runner({0, 0, 0}).AddComponent<Engine::TriggerBody>();  // marked twice by mistake
  // Has a collider and a Recorder but no TriggerBody, so any entry naming plain would fail the
  // comparison.
  SceneObject& plain = world.CreateObject("plain");
  plain.AddComponent<BoxCollider>();
  plain.AddComponent<Recorder>(journal);
  Trigger("overlapping", 1);  // two triggers overlapping each other: neither is a body
  EXPECT_EQ(Frame(), (Events{"t.enter(runner)", "runner.enter(t)", "overlapping.enter(runner)",
                             "runner.enter(overlapping)"}));
}

}  // namespace
