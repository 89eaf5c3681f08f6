/*
 * Owns the tween nodes and plays them. Step moves each top-level node with ForwardTo, which cuts
 * the frame into loops; a value tween ends in Render, while a sequence hands the time on to its
 * children through ForwardTo or, running back, Seek. Seek jumps to a time without callbacks and
 * serves Restart and CompleteNode too. Getters, setters and callbacks may kill or rewind the very
 * node being played, so KillNode and Seek raise its epoch, and the playing code stops once the
 * epoch differs from the one it began with. Killed nodes stay in memory until FreeKilled.
 */
#include "platform/tween/tween_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/tween/sequence.h"

namespace Engine {

namespace {

using Detail::NodeKind;
using Detail::SequenceEntry;
using Detail::TweenNode;

// In seconds; times closer than this count as equal. TweenHandle::CompletedLoops adds the same
// 1e-5, so the two have to change together for loop counts to agree.
constexpr double Tolerance = 1e-5;
constexpr double LongestFrame = 3600;  // bounds loop counts, whatever a backend hands in
// With the longest frame and the shortest loop, one advance could otherwise play 3600 / 1e-5 = 360
// million loops.
constexpr int MostLoopsPerAdvance = 1000;

double ValidTime(float seconds, const char* warning) {
  if (std::isfinite(seconds) && seconds >= 0) return seconds;
  Log::Warning(warning);
  return 0;
}

// A loop shorter than the tolerance counts as none, and then plays once.
double LoopLength(const TweenNode& node) { return node.duration >= Tolerance ? node.duration : 0; }
double Loops(const TweenNode& node) { return LoopLength(node) > 0 ? node.loops : 1; }

// Counted from the start of the delay, as position is: delay 1 and 3 loops of 2 seconds end at 7.
double EndTime(const TweenNode& node) {
  double loops = Loops(node);
  if (loops < 0) return std::numeric_limits<double>::infinity();
  return node.delay + loops * LoopLength(node);
}

bool Backward(const TweenNode& node, double loop) {
  // Loops count from 0, so a yoyo runs back in loops 1, 3, 5.
  return node.loopType == LoopType::Yoyo && std::fmod(loop, 2.0) == 1.0;
}

struct Place {
  double loop;
  double time;  // into that loop
};

// Where a run time (after the delay) falls: a loop end within the tolerance belongs to the next.
Place PlaceOf(const TweenNode& node, double run) {
  double length = LoopLength(node);
  if (length <= 0) return {0, 0};
  double loops = Loops(node);
  double loop = std::floor((run + Tolerance) / length);
  // The end of the last loop has no next loop to belong to. With 3 loops of 2 seconds, run 6 gives
  // loop 2 at time 2, not loop 3 at time 0.
  if (loops > 0 && loop >= loops) return {loops - 1, length};
  return {loop, std::clamp(run - loop * length, 0.0, length)};
}

}  // namespace

// --- the manager ---------------------------------------------------------------------------

TweenManager::TweenManager(World& world_) : world(world_), id(nextId++) { live = this; }

TweenManager::~TweenManager() {
  // A newer manager may have taken over live already; it must stay in place then.
  if (live == this) live = nullptr;
}

TweenManager* TweenManager::Current() { return live; }

TweenManager* TweenManager::ForCurrentWorld() {
  World* world = World::Current();
  if (!world) {
    Log::Error("Tween: there is no world to play tweens in");
    return nullptr;
  }
  return &world->System<TweenManager>();
}

TweenManager* TweenManager::Owner(const TweenHandle& handle) {
  return live && handle.manager == live->id ? live : nullptr;
}

TweenNode* TweenManager::Find(const TweenHandle& handle) {
  TweenManager* manager = Owner(handle);
  return manager ? manager->Resolve(handle.id) : nullptr;
}

TweenNode* TweenManager::Resolve(Detail::TweenId node) const {
  const std::unique_ptr<TweenNode>* slot = nodes.Get(node);
  return slot ? slot->get() : nullptr;
}

TweenHandle TweenManager::HandleOf(const TweenNode& node) const { return {id, node.id}; }

TweenNode* TweenManager::NewNode(NodeKind kind, float duration, TweenOptions&& options) {
  const bool linked = !(options.link == ObjectHandle());
  if (linked && !options.link) return nullptr;  // what it would move is gone already

  const Detail::TweenId slot = nodes.Acquire();
  std::unique_ptr<TweenNode>& box = *nodes.Get(slot);
  // A recycled slot still has its node, which is used again; fields not set below hold what
  // Release left in them.
  if (!box) box = std::make_unique<TweenNode>();
  TweenNode& node = *box;
  node.id = slot;
  node.kind = kind;
  node.duration = ValidTime(duration, "Tween: duration must be a finite number of seconds, not negative; using 0");
  node.delay = ValidTime(options.delay, "Tween: delay must be a finite number of seconds, not negative; using 0");
  node.loops = options.loops;
  if (node.loops == 0) node.loops = 1;
  if (node.loops < -1) {
    Log::Warning("Tween: loops must be -1 (for ever) or at least 1; using 1");
    node.loops = 1;
  }
  node.loopType = options.loopType;
  node.playing = options.autoPlay;
  node.autoKill = options.autoKill;
  node.linked = linked;
  node.link = options.link;
  if (linked) {
    if (linkedNodes.size() >= linkedPruneAt) PruneLinked();
    linkedNodes.push_back(slot);
  }
  node.ease = options.ease;
  node.curve = std::move(options.curve);
  node.onStart = std::move(options.onStart);
  node.onUpdate = std::move(options.onUpdate);
  node.onStepComplete = std::move(options.onStepComplete);
  node.onComplete = std::move(options.onComplete);
  node.onKill = std::move(options.onKill);
  // Step skips a node until the frame count has passed this: made in frame 10, it first moves in
  // frame 11.
  node.readyFrame = world.FrameCount();
  active.push_back(slot);
  return &node;
}

SequenceHandle TweenManager::CreateSequence(TweenOptions options) {
  TweenNode* node = NewNode(NodeKind::Sequence, 0, std::move(options));
  if (!node) return {};
  return {id, node->id};
}

void TweenManager::FreeKilled() {
  ++busy;  // a capture's destructor may itself kill tweens: they join this same loop
  while (!killedSlots.empty()) {
    std::uint32_t index = killedSlots.back();
    // Taken off the list before Release, whose destructors may push further slots onto it.
    killedSlots.pop_back();
    nodes.At(index)->Release();
    nodes.Recycle(index);
  }
  // Step and KillAll walk active by index, so dead entries are erased here and not in KillNode.
  // Tweens that joined a sequence leave the list too, as the sequence moves them.
  if (activeStale) {
    std::erase_if(active, [this](Detail::TweenId entry) {
      const TweenNode* node = Resolve(entry);
      return !node || node->parent != 0;
    });
    activeStale = false;
  }
  --busy;
}

int TweenManager::LiveCount() const { return static_cast<int>(nodes.LiveCount()); }

void TweenManager::Step(FramePhase phase, float dt) {
  if (phase != FramePhase::Tweens) return;
  // A bad or negative dt becomes a step of 0; tweens that are ready are still advanced, so onStart
  // and onUpdate can run.
  const double step = std::isfinite(dt) && dt > 0 ? std::min<double>(dt, LongestFrame) : 0.0;
  const std::uint64_t frame = world.FrameCount();
  BusyScope scope(*this);
  // Tweens made during the pass join the list behind this count; they start next frame anyway.
  const std::size_t count = active.size();
  for (std::size_t i = 0; i < count; ++i) {
    const Detail::TweenId entry = active[i];  // a copy: callbacks may grow the list
    TweenNode* node = Resolve(entry);
    if (!node || node->parent != 0 || !node->playing || node->complete || node->readyFrame >= frame) continue;
    // From now on a sequence refuses further building, and AddTween knows that this tween must be
    // rewound first.
    node->advanced = true;
    // False means the node was killed or sought during the advance. An onComplete that calls
    // Restart lands here, and its tween is not killed.
    if (ForwardTo(*node, node->position + step) && node->complete && node->autoKill) KillNode(*node);
  }
  activeStale = true;
}

// Only the linked tweens are looked at, in the order of their slots as a walk of every slot would
// meet them: a road or an overlay going takes dozens of objects, and the slots are hundreds.
void TweenManager::OnObjectDestroyed(SceneObject& object) {
  BusyScope scope(*this);
  const ObjectHandle handle = object.Handle();
  PruneLinked();
  std::vector<Detail::TweenId> doomed;
  // Again after the kills: an onKill may make tweens linked to this same object.
  for (std::size_t from = 0; from < linkedNodes.size();) {
    doomed.clear();
    for (std::size_t i = from; i < linkedNodes.size(); ++i) {
      const TweenNode* node = Resolve(linkedNodes[i]);
      if (node && node->link == handle) doomed.push_back(linkedNodes[i]);
    }
    from = linkedNodes.size();
    std::sort(doomed.begin(), doomed.end(), [](Detail::TweenId a, Detail::TweenId b) { return a.index < b.index; });
    // Resolved again because an earlier onKill, or the kill of a sequence with its children, may
    // have removed this one already.
    for (const Detail::TweenId entry : doomed)
      if (TweenNode* node = Resolve(entry)) KillNode(*node);
  }
}

void TweenManager::PruneLinked() {
  std::erase_if(linkedNodes, [this](Detail::TweenId entry) { return Resolve(entry) == nullptr; });
  // Amortised: a game that links tweens but seldom destroys anything keeps the list short too.
  linkedPruneAt = std::max<std::size_t>(MinLinkedPruneAt, 2 * linkedNodes.size());
}

void TweenManager::KillAll(bool complete) {
  BusyScope scope(*this);
  // Fixed before the first callback runs, so tweens that onComplete or onKill create survive this
  // call.
  const std::size_t count = active.size();
  for (std::size_t i = 0; i < count; ++i) {
    const Detail::TweenId entry = active[i];
    TweenNode* node = Resolve(entry);
    if (!node || node->parent != 0) continue;
    if (complete) CompleteNode(*node);
    if ((node = Resolve(entry))) KillNode(*node);
  }
}

// --- handle operations ---------------------------------------------------------------------

void TweenManager::Play(TweenNode& node) {
  if (node.playing || node.complete) return;
  node.playing = true;
  node.readyFrame = world.FrameCount();
}

void TweenManager::Restart(TweenNode& node, bool play) {
  const TweenHandle handle = HandleOf(node);
  Seek(node, 0);
  if (!Resolve(handle.id)) return;  // a setter killed it
  // Seek marks a node complete when its end lies at 0, as with a zero duration and no delay; left
  // set, it would never play again. The captured flag is kept, so the start value is not read
  // anew.
  node.complete = false;
  node.started = false;
  node.playing = play;
  node.readyFrame = world.FrameCount();
}

void TweenManager::CompleteNode(TweenNode& node) {
  if (node.complete || Loops(node) < 0) return;
  Seek(node, EndTime(node));
  if (!IsAlive(node)) return;
  // Read after Seek, which raises the epoch itself. An earlier copy would make Fire report a
  // change and autoKill would be skipped.
  const std::uint32_t epoch = node.epoch;
  node.complete = true;
  if (Fire(node, node.onComplete, epoch) && node.autoKill) KillNode(node);
}

void TweenManager::KillNode(TweenNode& node) {
  // Retiring comes first: handles read inactive before onKill runs, and a second kill of the same
  // node from inside a callback ends here.
  if (!nodes.Retire(node.id)) return;
  ++node.epoch;
  // The slot is only queued, since callers further up the stack still hold a reference to the node
  // and compare its epoch.
  killedSlots.push_back(node.id.index);
  activeStale = true;
  if (node.kind == NodeKind::Sequence)
    for (const SequenceEntry& entry : node.entries)
      if (TweenNode* child = Resolve(entry.tween)) KillNode(*child);
  if (node.onKill) node.onKill();
}

bool TweenManager::IsPlaying(const TweenNode& node) const {
  // A child has no say of its own; the question climbs to the outermost sequence.
  if (node.parent != 0) return IsPlaying(*nodes.At(node.parent));
  return node.playing && !node.complete;
}

// --- sequence building ---------------------------------------------------------------------

TweenNode* TweenManager::BuildableSequence(const TweenHandle& handle) {
  TweenNode* sequence = Resolve(handle.id);
  if (!sequence || sequence->kind != NodeKind::Sequence) return nullptr;
  if (sequence->parent != 0 || sequence->advanced) {
    Log::Warning("Sequence: it has started playing or sits in another sequence; it can no longer be built");
    return nullptr;
  }
  return sequence;
}

void TweenManager::InsertEntry(TweenNode& sequence, SequenceEntry entry) {
  // Searching for the first later start puts an entry behind those with an equal start, so ties
  // keep the order they were added in. MoveHeadForward needs the list sorted to stop early.
  auto at = std::upper_bound(sequence.entries.begin(), sequence.entries.end(), entry.start,
                             [](double start, const SequenceEntry& e) { return start < e.start; });
  sequence.entries.insert(at, std::move(entry));
}

void TweenManager::AddTween(const TweenHandle& sequenceHandle, const TweenHandle& tweenHandle, Placement placement,
                            float atTime) {
  BusyScope scope(*this);  // rewinding a tween that already played runs its setters
  TweenNode* sequence = BuildableSequence(sequenceHandle);
  if (!sequence) return;
  TweenNode* tween = Owner(tweenHandle) == this ? Resolve(tweenHandle.id) : nullptr;
  if (!tween) return;  // gone, or never made because its link was gone: nothing to play
  if (tween == sequence || tween->parent != 0) {
    Log::Warning("Sequence: a tween can be added to one sequence, once");
    return;
  }
  if (tween->loops < 0) {
    Log::Warning("Sequence: a tween inside a sequence cannot loop for ever; it plays once");
    tween->loops = 1;
  }
  if (tween->advanced) {
    Seek(*tween, 0);  // it played on its own for a while: back to its start, as Rewind does
    if (!IsAlive(*tween)) return;
  }
  // From here Step, KillAll and the handle commands treat it as a child. The value 0 means no
  // parent, so this relies on slot indexes starting above 0.
  tween->parent = sequence->id.index;
  tween->position = 0;
  // Clearing captured makes the tween read its start value again when the play head reaches it,
  // not the one from playing alone.
  tween->started = tween->captured = tween->complete = false;
  // Stops an advance of this tween that may still be running, as when one of its own callbacks
  // adds it to a sequence.
  ++tween->epoch;
  activeStale = true;

  // Append 2 seconds, Join 3 seconds, then Append again: the starts are 0, 0 and 3, because
  // duration grew to the longer of the first two. Insert also moves lastStart, so a Join after it
  // runs alongside the inserted tween.
  double start = placement == Placement::Append ? sequence->duration
                 : placement == Placement::Join ? sequence->lastStart
                                                : (atTime > 0 && std::isfinite(atTime) ? double(atTime) : 0.0);
  if (placement != Placement::Join) sequence->lastStart = start;
  // Delay and loops are included: delay 0.5 and 2 loops of 1 second take 2.5. It is finite because
  // endless loops were set to 1 above.
  const double length = EndTime(*tween);
  InsertEntry(*sequence, {start, length, tween->id, nullptr, false});
  sequence->duration = std::max(sequence->duration, start + length);
}

void TweenManager::AddInterval(const TweenHandle& sequenceHandle, float seconds, bool prepend) {
  TweenNode* sequence = BuildableSequence(sequenceHandle);
  if (!sequence) return;
  if (!(std::isfinite(seconds) && seconds >= 0)) {
    Log::Warning("Sequence: an interval must be a finite number of seconds, not negative; ignored");
    return;
  }
  if (prepend) {
    // Shifting all entries alike keeps them sorted; lastStart moves with them so that a later Join
    // still lines up.
    for (SequenceEntry& entry : sequence->entries) entry.start += seconds;
    sequence->lastStart += seconds;
  }
  // An appended interval has no entry of its own. The longer duration alone makes the next Append
  // start later.
  sequence->duration += seconds;
}

void TweenManager::AddCallback(const TweenHandle& sequenceHandle, Engine::Function<void()> callback, bool atEnd,
                               float atTime) {
  BusyScope scope(*this);  // rewinding a tween that already played runs its setters
  TweenNode* sequence = BuildableSequence(sequenceHandle);
  if (!sequence || !callback) return;
  double start = atEnd ? sequence->duration : (atTime > 0 && std::isfinite(atTime) ? double(atTime) : 0.0);
  InsertEntry(*sequence, {start, 0, {}, std::move(callback), false});
  // Inserting past the end does lengthen the timeline: a callback at 5 in a sequence of 3 seconds
  // makes it 5.
  sequence->duration = std::max(sequence->duration, start);
}

// --- playing -------------------------------------------------------------------------------

bool TweenManager::Fire(TweenNode& node, const Engine::Function<void()>& callback, std::uint32_t epoch) {
  if (callback) callback();
  // False tells the caller to stop touching the node's progress, because the callback killed it,
  // sought it or moved it into a sequence.
  return node.epoch == epoch;
}

bool TweenManager::LinkAlive(const TweenNode& node) { return !node.linked || node.link.Get() != nullptr; }

void TweenManager::Render(TweenNode& node, double progress) {
  float p = static_cast<float>(progress);
  // A curve, when set, replaces the ease.
  float shaped = node.curve ? node.curve->EvaluateProgress(p) : Evaluate(node.ease, p);
  node.track.Get()->Apply(shaped);
}

bool TweenManager::ForwardTo(TweenNode& node, double target) {
  const std::uint32_t epoch = node.epoch;
  if (!LinkAlive(node)) {
    KillNode(node);
    return false;
  }
  const double end = EndTime(node);
  // Snaps to the exact end, so rounding in the summed frame times cannot leave a tween just short
  // of completing.
  if (target >= end - Tolerance) target = end;
  const double from = node.position;
  // Stored before any callback, so Elapsed called from one already reads the new time.
  node.position = target;
  if (target < node.delay - Tolerance) return true;  // still waiting

  if (!node.started) {
    node.started = true;
    // Read once, after the delay. A restarted tween has captured still set and skips this.
    if (node.kind == NodeKind::Value && !node.captured) {
      node.captured = true;
      node.track.Get()->Capture();
      if (node.epoch != epoch) return false;
    }
    if (!Fire(node, node.onStart, epoch)) return false;
  }

  const double length = LoopLength(node);
  const double loops = Loops(node);
  const double runTo = std::max(0.0, target - node.delay);
  double run = std::max(0.0, from - node.delay);
  double loop = PlaceOf(node, run).loop;
  // Each pass plays the part of the frame inside one loop. Delay 1, loops of 2 seconds, position
  // going from 2 to 6: run goes from 1 to 5, played as 1..2 in loop 0, 0..2 in loop 1 and 0..1 in
  // loop 2. That runs onStepComplete twice and onUpdate once.
  for (int wraps = 1;; ++wraps) {
    const double loopStart = loop * length;
    const bool finishes = runTo >= loopStart + length - Tolerance;
    const double a = std::clamp(run - loopStart, 0.0, length);
    const double b = finishes ? length : std::clamp(runTo - loopStart, 0.0, length);
    if (!PlayLoopSpan(node, loop, a, b, epoch)) return false;
    if (!finishes) return Fire(node, node.onUpdate, epoch);

    loop += 1;
    if (loops > 0 && loop >= loops) {
      // Set before the callbacks, so they see a complete tween and can restart it.
      node.complete = true;
      node.position = end;
      return Fire(node, node.onUpdate, epoch) && Fire(node, node.onStepComplete, epoch) &&
             Fire(node, node.onComplete, epoch);
    }
    if (!Fire(node, node.onStepComplete, epoch)) return false;
    if (!BeginLoop(node, loop, epoch)) return false;
    run = loop * length;
    if (wraps >= MostLoopsPerAdvance) {
      // Skip to the loop the frame ends in, by an even count so a yoyo keeps its direction.
      double reach = std::floor((runTo + Tolerance) / length);
      // Never skips past the last loop, which still has to play for the node to complete.
      if (loops > 0) reach = std::min(reach, loops - 1);
      double skipped = reach - loop;
      // At loop 1000 with reach 5001, 4001 is odd, so 4000 are skipped and play goes on in loop
      // 5000. The skipped loops run no onStepComplete.
      if (std::fmod(skipped, 2.0) != 0) skipped -= 1;
      if (skipped > 0) {
        loop += skipped;
        run = loop * length;
      }
      wraps = 0;
    }
  }
}

bool TweenManager::PlayLoopSpan(TweenNode& node, double loop, double from, double to, std::uint32_t epoch) {
  const double length = LoopLength(node);
  const bool backward = Backward(node, loop);
  if (node.kind == NodeKind::Value) {
    // Checked again for each loop, since a callback between two loops may have destroyed the
    // object.
    if (!LinkAlive(node)) {
      KillNode(node);
      return false;
    }
    // A value tween needs only where the span ends; with no length it shows its end value at once.
    double progress = length > 0 ? to / length : 1.0;
    Render(node, backward ? 1 - progress : progress);
    return node.epoch == epoch;
  }
  if (!backward) return MoveHeadForward(node, to, epoch);
  // Mirrors the span: in a 4 second timeline, 1 to 3 of a backward loop takes the head from 3 to
  // 1.
  return MoveHeadBackward(node, length - from, length - to, epoch);
}

bool TweenManager::MoveHeadForward(TweenNode& sequence, double to, std::uint32_t epoch) {
  // The entry list does not change once the sequence plays, so indexes stay good across callbacks.
  for (std::size_t i = 0; i < sequence.entries.size(); ++i) {
    SequenceEntry& entry = sequence.entries[i];
    if (to < entry.start - Tolerance) break;  // in start order: nothing later is reached either
    if (entry.IsCallback()) {
      // The walk starts at the first entry on every move, so this flag is what keeps a callback
      // from running again each frame.
      if (entry.fired) continue;
      entry.fired = true;
      if (!Fire(sequence, entry.callback, epoch)) return false;
      continue;
    }
    TweenNode* child = Resolve(entry.tween);
    if (!child || child->complete) continue;
    // Each child works out its time from the same head: at 3, a tween over 0..2 gets 2 and the one
    // starting at 2 gets 1. The result is ignored, as a killed child does not stop the sequence;
    // the epoch check below does.
    ForwardTo(*child, std::clamp(to - entry.start, 0.0, entry.length));
    if (sequence.epoch != epoch) return false;
  }
  return true;
}

bool TweenManager::MoveHeadBackward(TweenNode& sequence, double from, double to, std::uint32_t epoch) {
  // Latest first, so where spans meet the earlier tween writes last, as it would going forward.
  for (std::size_t i = sequence.entries.size(); i-- > 0;) {
    SequenceEntry& entry = sequence.entries[i];
    // Only spans touched on the way back matter. From 3 to 1, a tween over 0..0.5 is left alone,
    // while one over 2..4 is set to its time 0.
    if (entry.IsCallback() || entry.start > from + Tolerance || entry.start + entry.length < to - Tolerance) continue;
    TweenNode* child = Resolve(entry.tween);
    if (!child) continue;
    // Seek runs the setter but no callbacks, which keeps the way back silent.
    Seek(*child, std::clamp(to - entry.start, 0.0, entry.length));
    if (sequence.epoch != epoch) return false;
  }
  return true;
}

bool TweenManager::BeginLoop(TweenNode& node, double loop, std::uint32_t epoch) {
  if (node.kind != NodeKind::Sequence) return true;
  if (node.loopType == LoopType::Restart) {
    // Puts the children back to their start and makes every callback due again before the next
    // loop plays.
    SeekEntries(node, 0, true);
  } else if (!Backward(node, loop)) {
    // Back at the start after running back: the callbacks are due again.
    for (SequenceEntry& entry : node.entries) entry.fired = false;
  }
  return node.epoch == epoch;
}

void TweenManager::Seek(TweenNode& node, double time) {
  ++node.epoch;  // whatever was playing this node stops where it is
  const double end = EndTime(node);
  time = std::clamp(time, 0.0, end);
  node.position = time;
  // An endless node has an infinite end and so never reads complete from here.
  node.complete = std::isfinite(end) && time >= end - Tolerance;
  // Lets onStart run again on the next play.
  if (time <= 0) node.started = false;
  if (!LinkAlive(node)) {
    KillNode(node);
    return;
  }
  const double run = time - node.delay;
  const bool atStart = time <= 0 || run < -Tolerance;
  const double length = LoopLength(node);
  const Place place = PlaceOf(node, std::max(0.0, run));
  const bool backward = Backward(node, place.loop);

  if (node.kind == NodeKind::Value) {
    if (atStart) {
      if (node.captured) Render(node, 0);  // nothing to go back to before the start was read
      return;
    }
    // Reached when the tween is completed before its first frame: the start must be read before
    // the setter can be given a blend.
    if (!node.captured) {
      node.captured = true;
      node.track.Get()->Capture();
      if (!IsAlive(node)) return;
    }
    double progress = length > 0 ? place.time / length : 1.0;
    // For a yoyo of 2 loops the end is loop 1 run to its full length, so the progress is 1 - 1 =
    // 0, the start value.
    Render(node, backward ? 1 - progress : progress);
    return;
  }
  SeekEntries(node, atStart ? 0 : (backward ? length - place.time : place.time), atStart);
}

void TweenManager::SeekEntries(TweenNode& sequence, double head, bool atStart) {
  // Rewind what lies after the head latest first, then set what lies before it in order, so
  // each value ends as a play up to the head would have left it.
  for (std::size_t i = sequence.entries.size(); i-- > 0;) {
    SequenceEntry& entry = sequence.entries[i];
    // With the head at 3 and entries at 0, 2 and 4, this pass rewinds the one at 4 and leaves the
    // others to the next.
    if (!atStart && entry.start <= head) continue;
    entry.fired = false;
    if (TweenNode* child = Resolve(entry.tween)) Seek(*child, 0);
  }
  // Going on would mark callbacks at time 0 as fired, and they would not run when the sequence
  // plays.
  if (atStart) return;
  for (std::size_t i = 0; i < sequence.entries.size(); ++i) {
    SequenceEntry& entry = sequence.entries[i];
    if (entry.start > head) break;
    // Marked without running it: the head has jumped past, and playing on from here must not run
    // it late.
    entry.fired = true;
    if (TweenNode* child = Resolve(entry.tween))
      Seek(*child, std::clamp(head - entry.start, 0.0, entry.length));
  }
}

}  // namespace Engine
