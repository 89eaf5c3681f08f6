#pragma once

#include "platform/math/vec2.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace Engine {

class RectTransform;
class UISystem;

// A viewport whose content a finger drags up and down. Let go, the content glides on and slows
// down; dragged past an end it follows the finger less and less, and springs back once released.
// The UI system hands it the pointer that went down inside it: once that pointer has moved more
// than DragThreshold, the press is a drag and no longer a click on the control under it.
//
// The content is expected to hang from the viewport's top edge (anchors and pivot at the top), so
// its anchored y is how far it is scrolled: 0 shows its top, MaxOffset its bottom. The viewport
// should carry a graphic that catches taps, so a drag may start between the controls.
class ScrollView : public Component {
 public:
  // Canvas units a press may wander and still be a tap.
  static constexpr float DragThreshold = 16;
  // The fraction of its speed a glide keeps after one second.
  static constexpr float DecelerationRate = 0.135f;
  // The spring that pulls the content back past an end settles in about three of these seconds.
  static constexpr float Elasticity = 0.1f;
  // Below this speed (canvas units a second) a glide is over.
  static constexpr float StopSpeed = 1;

  // Authored with the viewport.
  Ref<RectTransform> content;

  float ScrollOffset() const;
  // Jumps to an offset, within the ends, and stops any glide.
  void SetScrollOffset(float offset);
  // How far the content can scroll: its height beyond the viewport's, never below 0.
  float MaxOffset() const;
  bool IsDragging() const { return dragging; }
  // Gliding or springing back after a drag.
  bool IsMoving() const { return !dragging && moving; }
  float Velocity() const { return velocity; }

  void Update(float dt) override;
  // The interface's tree keeps the scroll view of each node: one added to a shown object is
  // a change of the tree.
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class UISystem;

  // The pointer went down inside the viewport (screen pixels).
  void BeginPress(Vec2 screenPixel);
  // The held pointer is here now; true once the press has become a drag.
  bool PressMovedTo(Vec2 screenPixel);
  void EndPress();

  // The viewport's own vertical coordinate of a screen pixel.
  float LocalY(Vec2 screenPixel) const;
  void SetOffset(float offset);

  bool pressed = false, dragging = false, moving = false;
  float pressY = 0;           // where the press (or the drag, once it began) started, viewport units
  float pressOffset = 0;      // the scroll offset then
  float unboundedOffset = 0;  // where the finger would have put the content without the ends' give
  float lastOffset = 0;       // at the previous frame, for the drag's speed
  float velocity = 0;
};

}  // namespace Engine
