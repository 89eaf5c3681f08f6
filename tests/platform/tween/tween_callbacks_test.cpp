/*
 * Checks how a tween ends or begins again through something other than its own clock: the scene
 * object it is linked to, its callbacks and setter, or KillAll. Tests count callback runs and
 * setter calls, then run frames past the point where a surviving tween would have written or
 * completed. Handles that a callback uses are declared before the tween is made, so that the
 * lambda can capture them by reference and find them filled in when it runs.
 */
#include "platform/scene/scene_object.h"
#include "tween_fixture.h"

using Engine::Ease;
using Engine::SceneObject;
using Engine::TweenHandle;

namespace {

class TweenCallbacksTest : public Testing::TweenTest {};

TEST_F(TweenCallbacksTest, ALinkedTweenDiesWithItsObjectAndNeverWritesAgain) {
  SceneObject& piece = world.CreateObject("piece");
  int kills = 0, completes = 0;
  TweenHandle fall =
      TweenValue(-10, 1, {.link = piece.Handle(), .onComplete = [&] { ++completes; }, .onKill = [&] { ++kills; }});
  TweenHandle sink = Engine::Tween::MoveLocalY(piece.GetTransform(), -5, 1);
  RunFrames(10);
  world.Destroy(piece);
  RunFrames(1);  // destroyed at this frame's end
  // Taken after the frame in which the object goes, since the tween may still write earlier in
  // that frame. Only fall is counted here; sink writes to the transform.
  const int setsAtDestroy = sets;
  EXPECT_FALSE(fall.IsActive());
  EXPECT_FALSE(sink.IsActive()) << "transform tweens link to their object by themselves";
  // Sixty more frames would carry the one-second tween past its end, so a survivor would show up
  // in both sets and completes.
  RunFrames(60);
  EXPECT_EQ(sets, setsAtDestroy);
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(completes, 0);
}

// Past the first hundred linked tweens, killed ones among them, so the list of links has been
// pruned; an onKill that links a new tween to the dying object loses that one too.
TEST_F(TweenCallbacksTest, DestroyingAnObjectKillsItsLinkedTweensOnly) {
  SceneObject& piece = world.CreateObject("piece");
  SceneObject& other = world.CreateObject("other");
  for (int i = 0; i < 100; ++i) TweenValue(1, 0.1f, {.link = other.Handle()});
  RunFrames(10);  // those hundred completed and were killed
  TweenHandle madeByKill;
  TweenHandle fall = TweenValue(-10, 1, {.link = piece.Handle(), .onKill = [&] {
                                           madeByKill = TweenValue(5, 1, {.link = piece.Handle()});
                                         }});
  TweenHandle elsewhere = TweenValue(2, 1, {.link = other.Handle()});
  TweenHandle unlinked = TweenValue(3, 1);
  world.Destroy(piece);
  RunFrames(1);
  EXPECT_FALSE(fall.IsActive());
  EXPECT_FALSE(madeByKill.IsActive());
  EXPECT_TRUE(elsewhere.IsActive());
  EXPECT_TRUE(unlinked.IsActive());
}

TEST_F(TweenCallbacksTest, ATweenLinkedToAGoneObjectIsNeverMade) {
  Engine::ObjectHandle gone;
  {
    SceneObject& piece = world.CreateObject("piece");
    gone = piece.Handle();
    world.Destroy(piece);
    RunFrames(1);
  }
  TweenHandle tween = TweenValue(1, 0.5f, {.link = gone});
  RunFrames(60);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(sets, 0);
}

TEST_F(TweenCallbacksTest, LinkedTweensInsideASequenceDieAloneAndTheSequenceGoesOn) {
  SceneObject& piece = world.CreateObject("piece");
  float other = 0;
  Engine::SequenceHandle sequence = Engine::Sequence::Create();
  // Join lays the 1 s float beside the 0.5 s move, so the sequence still has 50 frames to play
  // when Destroy is called.
  sequence.Append(Engine::Tween::MoveLocalY(piece.GetTransform(), 3, 0.5f)).Join(TweenFloat(other, 1, 1));
  RunFrames(10);
  world.Destroy(piece);
  RunFrames(60);
  EXPECT_EQ(other, 1.0f);
  EXPECT_FALSE(sequence.IsActive()) << "it completed without the dead step";
}

TEST_F(TweenCallbacksTest, CallbacksMayKillTweensLaterInThePassAndTheirOwn) {
  float b = 0, c = 0;
  TweenHandle later;
  TweenValue(1, 0.5f, {.onComplete = [&] { later.Kill(); }});
  later = TweenFloat(b, 1, 1);
  TweenHandle self;
  self = TweenFloat(c, 1, 1, {.loops = -1, .onStepComplete = [&] { self.Kill(); }});
  // The first tween is due in frame 30. It is advanced before later, so its onComplete kills later
  // in that very pass, with b still at frame 29's value. The loop of self ends in frame 60.
  RunFrames(29);
  const float bBefore = b;
  const float cBefore = c;
  RunFrames(1);
  EXPECT_EQ(b, bBefore) << "killed earlier in the pass: not advanced in it";
  EXPECT_FALSE(later.IsActive());
  RunFrames(30);
  EXPECT_EQ(c, 1.0f) << "killed in its own step callback, it stays at the loop's end";
  EXPECT_NE(c, cBefore);
  EXPECT_FALSE(self.IsActive());
}

TEST_F(TweenCallbacksTest, ASetterMayKillItsOwnTween) {
  TweenHandle tween;
  int writes = 0;
  // Made with To directly, because the fixture's setter has no way to kill its tween. The kill
  // comes from within the first write, so the nine frames after it must add none.
  tween = Engine::Tween::To([] { return 0.0f; },
                            [&](float) {
                              ++writes;
                              tween.Kill();
                            },
                            1.0f, 1);
  RunFrames(10);
  EXPECT_EQ(writes, 1);
}

TEST_F(TweenCallbacksTest, TweensMadeInCallbacksStartNextFrameAndOneMayRestartItself) {
  float chained = 0;
  std::uint64_t chainedDone = 0;
  int restarts = 0;
  TweenHandle looping;
  looping = TweenValue(1, 0.5f, {.ease = Ease::Linear, .onComplete = [&] {
                                   // The counter goes up at each completion, in frames 30, 60 and
                                   // 90. The first two call Restart from inside onComplete, which
                                   // keeps autoKill from taking the tween.
                                   if (++restarts < 3) looping.Restart();
                                 }});
  float timer = 0;
  TweenFloat(timer, 1, 0.25f, {.onComplete = [&] {
               TweenFloat(chained, 1, 0.25f, {.onComplete = [&] { chainedDone = world.FrameCount(); }});
             }});
  RunFrames(15);
  EXPECT_EQ(chained, 0.0f) << "made during the pass: untouched in it";
  RunFrames(15);
  // Made in frame 15 and advanced from frame 16 on, so its 15 frames end in frame 30.
  EXPECT_EQ(chainedDone, 30u);

  RunFrames(60);
  EXPECT_EQ(restarts, 3);
  EXPECT_FALSE(looping.IsActive()) << "the third completion did not restart, so autoKill took it";
  EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenCallbacksTest, KillAllWithOrWithoutCompleting) {
  float a = 0, b = 0;
  int completes = 0, kills = 0;
  auto options = [&] { return Engine::TweenOptions{.onComplete = [&] { ++completes; }, .onKill = [&] { ++kills; }}; };
  TweenFloat(a, 1, 1, options());
  Engine::SequenceHandle sequence = Engine::Sequence::Create(options());
  sequence.Append(TweenFloat(b, 1, 1, options()));
  TweenValue(1, 1, {.loops = -1, .onKill = [&] { ++kills; }});
  auto& manager = world.System<Engine::TweenManager>();
  // The free tween, the sequence, the tween inside it and the endless one: a tween in a sequence
  // counts too.
  EXPECT_EQ(manager.LiveCount(), 4);
  RunFrames(5);

  Engine::Tween::KillAll(true);
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(b, 1.0f);
  EXPECT_EQ(completes, 2) << "the free tween and the sequence; the inner tween was jumped over";
  // The endless tween has no end to land on, so KillAll(true) just kills it, which still makes
  // four kills.
  EXPECT_EQ(kills, 4);
  EXPECT_EQ(manager.LiveCount(), 0);

  TweenValue(1, 1);
  TweenValue(1, 1, {.loops = -1});
  manager.KillAll();
  EXPECT_EQ(manager.LiveCount(), 0);
  const int setsAfter = sets;
  RunFrames(10);
  EXPECT_EQ(sets, setsAfter);
}

}  // namespace
