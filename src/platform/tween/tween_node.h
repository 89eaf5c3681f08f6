#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/function.h"
#include "platform/scene/object_handle.h"
#include "platform/tween/curve.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_handle.h"
#include "platform/tween/tween_options.h"
#include "platform/tween/value_track.h"

namespace Engine::Detail {

enum class NodeKind { Value, Sequence };

// A place on a sequence's timeline: a tween it plays, or a callback (no tween).
struct SequenceEntry {
  double start = 0;
  double length = 0;  // the tween's delay and all its loops
  TweenId tween;
  Engine::Function<void()> callback;
  bool fired = false;  // the play head passed it in this loop

  bool IsCallback() const { return tween.IsEmpty(); }
};

// What a slot of the tween manager's pool holds: a value tween or a sequence and its play state.
struct TweenNode {
  TweenId id;               // of its present use; stale once it is killed
  std::uint32_t epoch = 0;  // moves on whenever play is cut short (kill, restart, seek)
  NodeKind kind = NodeKind::Value;
  std::uint32_t parent = 0;  // the sequence playing it; 0 when it plays on its own

  double delay = 0;
  double duration = 0;  // one loop
  int loops = 1;        // -1 forever
  LoopType loopType = LoopType::Restart;
  double position = 0;           // time into this run, delay included
  std::uint64_t readyFrame = 0;  // made or played during this frame: first advance in the next

  bool playing = false;
  bool started = false;   // onStart ran in this run
  bool captured = false;  // the start value was read
  bool complete = false;
  bool autoKill = true;
  bool advanced = false;  // has played at least once (a sequence is then closed to building)
  bool linked = false;
  ObjectHandle link;

  Ease ease = Ease::OutQuad;
  std::optional<Curve> curve;

  Engine::Function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

  TrackStorage track;                  // value tweens
  std::vector<SequenceEntry> entries;  // sequences, in start order
  double lastStart = 0;                // where Join places a tween

  // Back to an empty node; keeps the capacity of the entry list.
  void Release();
};

}  // namespace Engine::Detail
