/*
 * Checks how a sequence lays tweens, gaps and callbacks on one timeline and plays them, by running
 * a world frame by frame and comparing values, handle states and journal entries with numbers
 * worked out by hand. A sequence is built before it plays, since later additions are refused.
 * RunFrames(n) steps 1/60 s, so 30 frames make 0.5 s; where a frame time is passed, 0.1 s lands on
 * step borders and 0.07 s misses them.
 */
#include "tween_fixture.h"

using Engine::Ease;
using Engine::LogLevel;
using Engine::LoopType;
using Engine::SequenceHandle;
using Engine::TweenHandle;

namespace {

class SequenceTest : public Testing::TweenTest {
 protected:
  float x = 0, y = 0;

  // A linear tween of x or y that notes its start and completion in the journal.
  TweenHandle Step(const std::string& name, float& target, float end, float duration) {
    // Linear easing keeps the expected values plain fractions. The tween writes through a pointer
    // to target, so the variable must outlive it.
    return TweenFloat(target, end, duration,
                      {.ease = Ease::Linear, .onStart = Note(name + ".start"), .onComplete = Note(name + ".complete")});
  }
};

TEST_F(SequenceTest, StepsAndCallbacksRunInTimelineOrder) {
  float z = 0, w = 0;
  SequenceHandle sequence = Engine::Sequence::Create({.onComplete = Note("sequence.complete")});
  // PrependInterval comes last yet shifts all that was placed before it by 0.1 s: A runs from 0.1
  // to 0.4, B from 0.1 to 0.3, D from 0.2 to 0.3, c1 falls at 0.4, C runs from 0.6 to 0.8 and c2
  // falls at 0.7. At 0.1 s a frame, 0.6 is frame 6.
  sequence.Append(Step("A", x, 1, 0.3f))
      .Join(Step("B", y, 1, 0.2f))
      .AppendCallback(Note("c1"))
      .AppendInterval(0.2f)
      .Append(Step("C", z, 1, 0.2f))
      .Insert(0.1f, Step("D", w, 1, 0.1f))
      .InsertCallback(0.6f, Note("c2"))
      .PrependInterval(0.1f);
  EXPECT_NEAR(sequence.Duration(), 0.8f, 1e-6f);

  RunFrames(8, 0.1f);
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"A.start@1", "B.start@1", "D.start@2", "B.complete@3",
                                                     "D.complete@3", "A.complete@4", "c1@4", "C.start@6", "c2@7",
                                                     "C.complete@8", "sequence.complete@8"}));
  EXPECT_FALSE(sequence.IsActive());
  EXPECT_EQ(x + y + z + w, 4.0f);
}

// At an odd frame time each step gets exactly the part of the frame after the one before ended,
// and a later step reads its start value only once the earlier one has landed.
TEST_F(SequenceTest, LeftoverTimeGoesOnIntoTheNextStep) {
  SequenceHandle sequence = Engine::Sequence::Create();
  // "up" runs to 0.5 s, the gap to 0.6 and "on" to 1.1, all off the 0.07 s grid. Frame 9 ends at
  // 0.63 and so gives "on" just 0.03 s, hence 1.06.
  sequence.Append(Step("up", x, 1, 0.5f)).AppendInterval(0.1f).Append(Step("on", x, 2, 0.5f));
  RunFrames(7, 0.07f);
  EXPECT_NEAR(x, 0.98f, 1e-4f);
  RunFrames(2, 0.07f);
  EXPECT_NEAR(x, 1.0f + (0.63f - 0.6f) * 2, 1e-4f);
  RunFrames(6, 0.07f);
  EXPECT_NEAR(x, 1.0f + (1.05f - 0.6f) * 2, 1e-4f);
  EXPECT_TRUE(sequence.IsActive());
  RunFrames(1, 0.07f);
  EXPECT_EQ(x, 2.0f);
  EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, RestartLoopsReplayTheStepsAndYoyoLoopsRunThemBack) {
  struct Case {
    LoopType type;
    int frames;  // of 0.1 s
    float expected;
    int cues;  // they run going forward only, once per loop
  };
  // One loop lasts 1 s, ten frames. Eleven frames put a restart loop 0.1 s into its second run, at
  // 0.2, and a yoyo loop 0.1 s back from the top, at 1.8. Sixteen yoyo frames are 0.6 s back, at
  // time 0.4, so 0.8.
  const Case cases[] = {
      {LoopType::Restart, 3, 0.6f, 0}, {LoopType::Restart, 7, 1.4f, 1}, {LoopType::Restart, 11, 0.2f, 1},
      {LoopType::Restart, 20, 2, 2},   {LoopType::Yoyo, 11, 1.8f, 1},   {LoopType::Yoyo, 16, 0.8f, 1},
      {LoopType::Yoyo, 20, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.type == LoopType::Yoyo ? "yoyo " : "restart ") << c.frames);
    x = 0;
    int cues = 0;
    SequenceHandle sequence = Engine::Sequence::Create({.loops = 2, .loopType = c.type, .onComplete = Note("done")});
    sequence.Append(Step("up", x, 1, 0.5f)).Append(Step("on", x, 2, 0.5f)).InsertCallback(0.5f, [&] { ++cues; });
    RunFrames(c.frames, 0.1f);
    EXPECT_NEAR(x, c.expected, 1e-4f);
    EXPECT_EQ(cues, c.cues);
    // The cue callback refers to this round's cues, so the sequence must be gone before the next
    // round begins.
    sequence.Kill();
    TakeJournal();
  }
}

TEST_F(SequenceTest, ATweenInASequenceIsPlayedOnlyByIt) {
  SequenceHandle sequence = Engine::Sequence::Create({.delay = 0.5f});
  TweenHandle inner = Step("inner", x, 1, 0.5f);
  sequence.Append(inner);
  RunFrames(29);
  EXPECT_EQ(x, 0.0f) << "waits for the sequence's delay";
  inner.Play();
  inner.Complete();
  EXPECT_EQ(x, 0.0f);
  EXPECT_EQ(log.Count(LogLevel::Warning, "Tween: Complete is ignored on a tween inside a sequence"), 1);
  EXPECT_TRUE(inner.IsPlaying()) << "it plays as its sequence does";

  // Waiting out the delay already counts as playing, so the sequence takes no more steps.
  sequence.Append(Step("late", y, 1, 0.5f));
  EXPECT_EQ(log.Count(LogLevel::Warning,
                      "Sequence: it has started playing or sits in another sequence; it can no longer be built"),
            1);
  SequenceHandle other = Engine::Sequence::Create();
  other.Append(inner);
  EXPECT_EQ(log.Count(LogLevel::Warning, "Sequence: a tween can be added to one sequence, once"), 1);

  RunFrames(31);
  EXPECT_EQ(x, 1.0f);
  EXPECT_FALSE(inner.IsActive()) << "completed, the sequence took it along";
}

TEST_F(SequenceTest, ATweenThatPlayedAloneGoesBackToItsStartWhenAdded) {
  TweenHandle tween = Step("alone", x, 1, 0.5f);
  RunFrames(15);
  SequenceHandle sequence = Engine::Sequence::Create();
  sequence.Append(tween);
  EXPECT_EQ(x, 0.0f);
  RunFrames(15);
  EXPECT_NEAR(x, 0.5f, 1e-4f);
  RunFrames(15);
  EXPECT_EQ(x, 1.0f);
  // The tween begins anew inside the sequence: onStart runs a second time, in frame 16, and its 30
  // frames end in frame 45.
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"alone.start@1", "alone.start@16", "alone.complete@45"}));
}

TEST_F(SequenceTest, KillingASequenceKillsItsTweensAndATweenKilledInsideLeavesTheRestPlaying) {
  int kills = 0;
  SequenceHandle sequence = Engine::Sequence::Create();
  TweenHandle first = TweenFloat(x, 1, 0.5f, {.onKill = [&] { ++kills; }});
  TweenHandle second = TweenFloat(y, 1, 0.5f, {.onKill = [&] { ++kills; }});
  sequence.Append(first).Append(second);
  RunFrames(10);
  first.Kill();
  // Frame 40 is 0.67 s into the timeline. The second step has been running since 0.5 s, as the
  // dead one keeps its place in time.
  RunFrames(30);
  EXPECT_LT(x, 1.0f) << "the killed tween stays where it was";
  EXPECT_GT(y, 0.0f) << "the next step still starts on time";
  sequence.Kill();
  const int setsAtKill = sets;
  RunFrames(30);
  EXPECT_EQ(sets, setsAtKill);
  EXPECT_EQ(kills, 2);
  EXPECT_FALSE(second.IsActive());
}

TEST_F(SequenceTest, CompleteSetsEveryStepToItsEndAndRestartRewindsThemLatestFirst) {
  int cues = 0;
  SequenceHandle sequence = Engine::Sequence::Create({.autoKill = false, .onComplete = Note("done")});
  sequence.Append(Step("up", x, 1, 0.5f)).AppendCallback([&] { ++cues; }).Append(Step("on", x, 2, 0.5f));
  RunFrames(6);
  sequence.Complete();
  EXPECT_EQ(x, 2.0f) << "the step never reached read its start and landed";
  EXPECT_EQ(cues, 0);
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"up.start@1", "done@6"}));

  sequence.Restart();
  // "on" goes back to 1 first and then "up" to 0. In the opposite order the last write would leave
  // x at 1.
  EXPECT_EQ(x, 0.0f);
  EXPECT_EQ(FrameWhen([&] { return sequence.IsComplete(); }), 66u);
  EXPECT_EQ(cues, 1);
  EXPECT_EQ(x, 2.0f);
}

TEST_F(SequenceTest, ACallbackInsideMayRestartTheWholeSequence) {
  SequenceHandle sequence = Engine::Sequence::Create();
  bool restarted = false;
  sequence.Append(TweenFloat(x, 1, 0.5f, {.ease = Ease::Linear, .loops = 2, .onStepComplete = [&] {
                                            if (!std::exchange(restarted, true)) sequence.Restart();
                                          }}));
  // Frame 8 reaches 0.56 s, so the first loop ends with 0.06 s left over, which would have moved x
  // on to 0.12 had the restart not dropped it.
  RunFrames(8, 0.07f);
  EXPECT_EQ(x, 0.0f) << "the tween stops where the restart put it, leftover and all";
  RunFrames(1, 0.07f);
  EXPECT_NEAR(x, 0.14f, 1e-4f);
}

TEST_F(SequenceTest, SequencesNest) {
  SequenceHandle inner = Engine::Sequence::Create({.loops = 2});
  inner.Append(Step("in", y, 1, 0.25f));
  SequenceHandle outer = Engine::Sequence::Create();
  outer.Append(Step("first", x, 1, 0.5f)).Append(inner).AppendCallback(Note("end"));
  EXPECT_NEAR(outer.Duration(), 1.0f, 1e-6f);
  RunFrames(60);
  // "first" ends exactly in frame 30, so the nested step starts in that same frame. Its loop end
  // in frame 45 likewise notes a completion and a new start together.
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"first.start@1", "first.complete@30", "in.start@30",
                                                     "in.complete@45", "in.start@45", "in.complete@60", "end@60"}));
}

}  // namespace
