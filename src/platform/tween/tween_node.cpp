/*
 * Returns a tween slot to its defaults so it can be used again, destroying the track and callbacks
 * the last tween stored there.
 */
#include "platform/tween/tween_node.h"

namespace Engine::Detail {

// Leaves id and epoch as they are.
void TweenNode::Release() {
  kind = NodeKind::Value;
  parent = 0;
  delay = duration = position = 0;
  loops = 1;
  loopType = LoopType::Restart;
  readyFrame = 0;
  playing = started = captured = complete = advanced = linked = false;
  autoKill = true;
  link = {};
  ease = Ease::OutQuad;
  curve.reset();
  onStart = onUpdate = onStepComplete = onComplete = onKill = nullptr;
  track.Reset();
  entries.clear();
  lastStart = 0;
}

}  // namespace Engine::Detail
