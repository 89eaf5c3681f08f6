#pragma once

#include <array>
#include <cstddef>

#include "platform/math/vec2.h"
#include "platform/scene/component.h"
#include "platform/ui/ui_geometry.h"

namespace Engine {

class UISystem;
class Graphic;
class Image;
class Label;
class Button;
class FadeGroup;
class ScrollView;

// Where a UI object sits inside its parent's rect: anchors (fractions of the parent rect), a pivot
// (a fraction of its own rect), the pivot's offset from the anchors' reference point, and the size
// beyond the anchors' span. The object's Transform local scale (x, y) scales the rect about its
// pivot, and children inherit it. Every object of a UI tree carries one, the canvas's included.
//
// Placement is resolved by the UI system, only when something changed and someone asks for it
// (a tap, the draw list, the dump, one of the getters below).
class RectTransform final : public Component {
 public:
  Vec2 AnchorMin() const { return anchorMin; }
  void SetAnchorMin(Vec2 value);
  Vec2 AnchorMax() const { return anchorMax; }
  void SetAnchorMax(Vec2 value);
  void SetAnchors(Vec2 min, Vec2 max);
  Vec2 Pivot() const { return pivot; }
  void SetPivot(Vec2 value);
  Vec2 AnchoredPosition() const { return anchoredPosition; }
  void SetAnchoredPosition(Vec2 value);
  Vec2 SizeDelta() const { return sizeDelta; }
  void SetSizeDelta(Vec2 value);
  // Degrees, counter-clockwise, about the pivot.
  float Rotation() const { return rotation; }
  void SetRotation(float degrees);
  // Fills the parent rect: anchors 0..1, no size delta, no offset.
  void Stretch();

  // A direct child of a canvas normally lives inside the safe area; a backdrop or a dimming
  // extends to the screen's edges instead.
  bool ExtendsToScreenEdges() const { return extendsToScreenEdges; }
  void SetExtendsToScreenEdges(bool value);

  // The resolved rect in this object's own frame (the pivot at the origin, canvas units, y up).
  UIRect Rect() const;
  // The rect's corners in canvas units: bottom-left, top-left, top-right, bottom-right.
  std::array<Vec2, 4> CanvasCorners() const;
  // Axis-aligned bounds of the placed rect in screen pixels, origin top-left.
  UIRect ScreenRect() const;
  // Local frame (canvas units, y up) to screen pixels (y down), for drawing and hit testing.
  const Affine2D& ScreenFromLocal() const;
  const Affine2D& CanvasFromLocal() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class UISystem;
  friend class Button;
  friend class Canvas;
  friend class RectMask;

  UISystem& System() const;
  void Changed();
  // A press shrinks a button a little; the layout multiplies it into the object's scale.
  void SetLookScale(float value);

  Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};
  Vec2 sizeDelta{100, 100};
  float rotation = 0;
  bool extendsToScreenEdges = false;
  bool canvasRoot = false;     // its object holds a Canvas, which drives this rect
  bool clipsChildren = false;  // its object holds a RectMask
  float lookScale = 1;

  // The UI parts beside it on its object, kept for the tree's rebuilds.
  struct Parts {
    Graphic* graphic = nullptr;
    const Image* image = nullptr;  // the graphic, when it is one of these
    const Label* label = nullptr;
    Button* button = nullptr;
    FadeGroup* fade = nullptr;
    ScrollView* scroll = nullptr;
  };
  const Parts& FindParts() const;
  // Components are only ever added to an object, so their count tells when to look again.
  mutable Parts parts;
  mutable std::size_t partsFoundAmong = 0;

  // Worked out by the UI system when asked for.
  mutable UISystem* system = nullptr;
  mutable UIRect rect;
  mutable Affine2D canvasFromLocal, screenFromLocal;
  mutable int node = -1;  // its place in the system's shown tree, when it still is that node
};

}  // namespace Engine
