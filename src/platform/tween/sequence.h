#pragma once


#include "platform/function.h"
#include "platform/tween/tween_handle.h"
#include "platform/tween/tween_options.h"

namespace Engine {

// A handle to a sequence: a timeline of tweens and callbacks that plays, loops, pauses and dies
// as one tween does (every TweenHandle operation applies to it).
//
// Building: Append starts a new step at the current end of the timeline; Join runs a tween
// alongside the last one appended (or inserted); Insert places one at a time of its own; a step
// lasts as long as its longest tween. A tween given to a sequence is owned by it from then on: it
// no longer plays on its own, its delay and loops play inside the sequence (a tween that loops
// forever plays once there), its autoPlay and autoKill no longer apply, and it dies with the
// sequence. A sequence can be built until it first plays; later changes are refused with a
// warning. Build an inner sequence before appending it.
//
// Playing: each frame's time flows through the steps in timeline order, every tween getting
// exactly the part of the frame that falls in its span, so what is left when one step ends goes
// on into the next and a sequence lands on the same values at any frame rate. A later step reads
// its start value only when the play head reaches it, after the steps before have finished.
// Callbacks run when the play head passes them going forward, in timeline order (a callback and a
// tween at the same time: in the order they were added). On the way back of a yoyo loop the
// tweens run back, but no tween callbacks or sequence callbacks run. Ease and curve options do not
// apply to a sequence: its timeline plays at an even pace.
class SequenceHandle : public TweenHandle {
 public:
  SequenceHandle() = default;

  SequenceHandle& Append(TweenHandle tween);
  SequenceHandle& Join(TweenHandle tween);
  SequenceHandle& Insert(float atTime, TweenHandle tween);
  SequenceHandle& AppendInterval(float seconds);
  // Pushes everything already built later by that much.
  SequenceHandle& PrependInterval(float seconds);
  // At the current end; it does not lengthen the sequence.
  SequenceHandle& AppendCallback(Engine::Function<void()> callback);
  SequenceHandle& InsertCallback(float atTime, Engine::Function<void()> callback);

 private:
  friend class TweenManager;
  SequenceHandle(std::uint32_t manager_, Detail::TweenId id_) : TweenHandle(manager_, id_) {}
};

namespace Sequence {
// An empty sequence of the running world (an error and an empty handle without one).
SequenceHandle Create(TweenOptions options = {});
}  // namespace Sequence

}  // namespace Engine
