#pragma once

#include <cstdint>

#include "platform/scene/handle_pool.h"

namespace Engine {

class TweenHandle;
class TweenManager;

namespace Detail {
using TweenId = PoolId<TweenHandle>;
}  // namespace Detail

// A weak handle to a tween or a sequence: a pool index and a generation, so a handle to a tween
// that is gone reads inactive and every operation on it does nothing. Copy it freely.
//
// A tween inside a sequence is played by the sequence: Play, Pause, Restart, Rewind and Complete
// on it are ignored with a warning; Kill takes it out of the sequence.
class TweenHandle {
 public:
  TweenHandle() = default;

  // False once killed, or removed after completing (autoKill).
  bool IsActive() const;
  explicit operator bool() const { return IsActive(); }
  // Active, not paused and not yet complete (a tween in a sequence: whether the sequence plays).
  bool IsPlaying() const;
  bool IsComplete() const;

  // Resumes a paused tween; it moves on from the next frame. A completed one needs Restart.
  void Play();
  void Pause();
  // Back to the start, delay included, and playing (from the next frame). The start value read
  // the first time is kept, so the same motion plays again.
  void Restart();
  // Back to the start value, paused.
  void Rewind();
  // Jumps to the end and runs onComplete (not the callbacks in between); then kills it unless
  // autoKill is off. A tween that loops forever has no end: nothing happens.
  void Complete();
  // Removes it at once: its setter is never called again. onKill runs.
  void Kill(bool complete = false);

  // Seconds played after the delay, every loop counted.
  float Elapsed() const;
  // One loop; for a sequence, the length of its timeline.
  float Duration() const;
  int CompletedLoops() const;

  bool operator==(const TweenHandle&) const = default;

 protected:
  friend class TweenManager;
  TweenHandle(std::uint32_t manager_, Detail::TweenId id_) : manager(manager_), id(id_) {}

  std::uint32_t manager = 0;  // which world's tweens: a handle from an earlier world reads inactive
  Detail::TweenId id;
};

}  // namespace Engine
