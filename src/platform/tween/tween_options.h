#pragma once

#include <optional>

#include "platform/function.h"
#include "platform/scene/object_handle.h"
#include "platform/tween/curve.h"
#include "platform/tween/ease.h"

namespace Engine {

// What a tween does at the end of a loop: start over, or run back (and then forth again).
enum class LoopType { Restart, Yoyo };

// How a tween or a sequence plays. Every field has an initializer, so a call site names only what
// differs, warning-free: Tween::To(get, set, 1.0f, 0.3f, {.ease = Ease::InQuad, .loops = -1}).
struct TweenOptions {
  Ease ease = Ease::OutQuad;                  // quick start, soft landing: what most UI and object motion wants
  std::optional<Curve> curve = std::nullopt;  // when set, shapes the motion instead of ease (not for sequences)
  float delay = 0;                            // seconds before the start value is read and the motion begins
  int loops = 1;                              // -1 loops forever (never completes); 0 counts as 1
  LoopType loopType = LoopType::Restart;
  bool autoPlay = true;    // false: made paused, Play() starts it
  bool autoKill = true;    // false: a completed tween stays, to be restarted or rewound
  ObjectHandle link = {};  // the tween dies with this object, without completing

  Engine::Function<void()> onStart = nullptr;         // the motion begins, after the delay (again after Restart)
  Engine::Function<void()> onUpdate = nullptr;        // after every advance once started
  Engine::Function<void()> onStepComplete = nullptr;  // at the end of every loop, the last one included
  Engine::Function<void()> onComplete = nullptr;      // at the end of the last loop, or on Complete()
  Engine::Function<void()> onKill = nullptr;          // removed for any reason, once
};

}  // namespace Engine
