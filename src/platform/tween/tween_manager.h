#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/function.h"
#include "platform/scene/world_system.h"
#include "platform/tween/tween_handle.h"
#include "platform/tween/tween_node.h"
#include "platform/tween/tween_options.h"

namespace Engine {

class SceneObject;
class SequenceHandle;
class World;

// Plays the world's tweens and sequences (reach it as world.System<TweenManager>(); game code
// goes through Tween:: and Sequence::). How time is counted:
//
// - Everything advances in the tween pass of a frame (FramePhase::Tweens), by that frame's dt.
//   A tween made or played during frame k first advances in frame k+1, so nothing completes in
//   the frame it was started: with dt = 1/60, a 0.5 s tween made during frame k completes in
//   frame k+30. Its delay is counted the same way, then the start value is read.
// - An end within 1e-5 s counts as reached, so float sums of frame times never add a frame.
// - The part of a frame beyond a loop's end goes into the next loop. Restart loops jump back to
//   the start value; yoyo loops run back. With -1 loops a tween never completes. A tween of no
//   duration completes in its first advance and plays once. A single frame runs the callbacks of
//   at most a thousand loops; past that, loops are skipped (keeping the yoyo direction).
// - Callbacks run in the pass and may make, kill, restart or complete any tween, their own
//   included. A tween killed during the pass does not advance again; one made during the pass
//   first advances in the next frame. After onComplete a tween with autoKill is killed, unless
//   the callback restarted it.
// - Once a tween is killed its setter is never called again. Linking a tween to an object
//   (TweenOptions::link) kills it when the object is destroyed (onKill runs, nothing else); a
//   tween whose link is already gone is never made.
// - Negative, NaN or infinite durations and delays count as 0 and loops below -1 as 1 (with a
//   warning); a frame time that is not a positive number counts as 0, one over an hour as an hour.
// - Hiding an object does not pause the tweens on it. When the world goes, tweens linked to its
//   objects are killed as those go (onKill runs); the rest are dropped without callbacks.
class TweenManager : public WorldSystem {
 public:
  explicit TweenManager(World& world);
  ~TweenManager() override;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // The running world's manager once one was made, else null.
  static TweenManager* Current();
  // The running world's manager, made on first use; null, with an error, when there is no world.
  static TweenManager* ForCurrentWorld();

  // Kills every tween and sequence; with complete, each first jumps to its end and runs
  // onComplete. Tweens made by those callbacks stay.
  void KillAll(bool complete = false);
  // Tweens and sequences alive, those inside sequences included.
  int LiveCount() const;

  void Step(FramePhase phase, float dt) override;
  void OnObjectDestroyed(SceneObject& object) override;

  // What Tween::To and Sequence::Create build on.
  template <class Track, class... A>
  TweenHandle CreateTween(float duration, TweenOptions options, A&&... trackArgs) {
    Detail::TweenNode* node = NewNode(Detail::NodeKind::Value, duration, std::move(options));
    if (!node) return {};
    node->track.Emplace<Track>(std::forward<A>(trackArgs)...);
    return HandleOf(*node);
  }
  SequenceHandle CreateSequence(TweenOptions options);

 private:
  friend class TweenHandle;
  friend class SequenceHandle;
  using Node = Detail::TweenNode;

  // User code may run inside any operation; slots are freed only once none is running, so a
  // callback never outlives the slot it is stored in.
  class BusyScope {
   public:
    explicit BusyScope(TweenManager& manager_) : manager(manager_) { ++manager.busy; }
    ~BusyScope() {
      if (--manager.busy == 0) manager.FreeKilled();
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

   private:
    TweenManager& manager;
  };

  enum class Placement { Append, Join, Insert };

  static TweenManager* Owner(const TweenHandle& handle);
  static Node* Find(const TweenHandle& handle);
  Node* Resolve(Detail::TweenId node) const;
  // Not killed: killing retires the node's id at once, though its slot waits for FreeKilled.
  bool IsAlive(const Node& node) const { return Resolve(node.id) == &node; }
  Node* NewNode(Detail::NodeKind kind, float duration, TweenOptions&& options);
  TweenHandle HandleOf(const Node& node) const;
  void FreeKilled();

  // Handle operations.
  void Play(Node& node);
  void Restart(Node& node, bool play);
  void CompleteNode(Node& node);
  void KillNode(Node& node);
  bool IsPlaying(const Node& node) const;

  // Sequence building.
  Node* BuildableSequence(const TweenHandle& handle);
  void AddTween(const TweenHandle& sequence, const TweenHandle& tween, Placement placement, float atTime);
  void AddInterval(const TweenHandle& sequence, float seconds, bool prepend);
  void AddCallback(const TweenHandle& sequence, Engine::Function<void()> callback, bool atEnd, float atTime);
  static void InsertEntry(Node& sequence, Detail::SequenceEntry entry);

  // Playing. Each returns whether the node's run went on undisturbed by the callbacks it ran.
  bool ForwardTo(Node& node, double target);
  bool PlayLoopSpan(Node& node, double loop, double from, double to, std::uint32_t epoch);
  bool MoveHeadForward(Node& sequence, double to, std::uint32_t epoch);
  bool MoveHeadBackward(Node& sequence, double from, double to, std::uint32_t epoch);
  bool BeginLoop(Node& node, double loop, std::uint32_t epoch);
  // Puts a node at a time of its run without running callbacks (setters do run).
  void Seek(Node& node, double time);
  void SeekEntries(Node& sequence, double head, bool atStart);
  void Render(Node& node, double progress);
  static bool Fire(Node& node, const Engine::Function<void()>& callback, std::uint32_t epoch);
  static bool LinkAlive(const Node& node);
  // Drops the killed tweens from linkedNodes.
  void PruneLinked();

  static inline TweenManager* live = nullptr;
  static inline std::uint32_t nextId = 1;

  World& world;
  std::uint32_t id;
  HandlePool<TweenHandle, std::unique_ptr<Node>> nodes;  // boxed: addresses stay put as it grows
  std::vector<std::uint32_t> killedSlots;  // recycled when no operation is running
  std::vector<Detail::TweenId> active;     // tweens playing on their own, in the order made
  // Tweens made with a link, killed ones among them until the next prune.
  std::vector<Detail::TweenId> linkedNodes;
  static constexpr std::size_t MinLinkedPruneAt = 64;
  std::size_t linkedPruneAt = MinLinkedPruneAt;
  bool activeStale = false;
  int busy = 0;
};

}  // namespace Engine
