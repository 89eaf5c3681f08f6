#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/math/vec2.h"
#include "platform/scene/ref.h"
#include "platform/scene/world_system.h"
#include "platform/text/text_measure.h"
#include "platform/ui/screen_info.h"
#include "platform/ui/ui_draw_list.h"
#include "platform/ui/ui_geometry.h"

namespace Engine {

class World;
class Canvas;
class RectTransform;
class Graphic;
class Image;
class Label;
class Button;
class FadeGroup;
class ScrollView;

// The interface of the world (world.System<UISystem>()): canvases and their trees of rect
// transforms, laid out on the screen, hit by the pointer, listed for drawing.
//
// - Layout is worked out only when something changed (a rect value, a scale, the screen, the
//   tree, an object shown or hidden) and someone needs it: a pointer event, the draw list, the
//   dump. A rect transform's getters place that rect and those above it alone. A frame without
//   a pointer event costs nothing here.
// - Draw order: canvases by SortOrder, then each tree depth first, parents before their children
//   and children in order. Hidden objects and everything below them are neither drawn nor hit.
// - The pointer is handled at the start of each frame, before any Update: a click's handlers run
//   then, inside the frame (so a scene load they ask for happens at the frame's end), and
//   IsPointerOverUI answers for the whole frame from where the pointer was at its start.
// - A pointer that goes down inside a ScrollView is also that view's: once it has moved far enough
//   to be a drag, the button it went down on lets go without a click.
// - A RectMask clips its object's subtree to the object's rect on the screen, in drawing and in
//   hit testing alike.
// - Reparenting a shown UI object is not seen by the engine: call MarkTreeChanged after it.
class UISystem : public WorldSystem {
 public:
  explicit UISystem(World& world);
  ~UISystem() override;
  UISystem(const UISystem&) = delete;
  UISystem& operator=(const UISystem&) = delete;

  // --- the screen ------------------------------------------------------------------------
  void SetScreen(const ScreenInfo& screen);
  const ScreenInfo& Screen() const { return screen; }
  // Screen pixels per canvas unit: the reference canvas fitted into the safe area.
  float CanvasScale() const { return canvasScale; }
  // The safe area in canvas units (origin at its bottom-left, y up), and the whole screen.
  UIRect CanvasRect() const;
  UIRect ScreenCanvasRect() const;
  // Canvas units (y up) to screen pixels (y down, origin top-left): the one place they meet.
  Affine2D ScreenFromCanvas() const;

  // --- text ------------------------------------------------------------------------------
  // What labels are measured with; the estimate when none is set.
  void SetTextMeasure(std::shared_ptr<const TextMeasure> measure);
  const TextMeasure& Measure() const { return *measure; }
  // Changes with every SetTextMeasure: labels keep their measured widths until it does.
  std::uint64_t MeasureVersion() const { return measureVersion; }

  // --- the pointer -----------------------------------------------------------------------
  // The topmost raycast-target graphic under a screen pixel, in a shown subtree that blocks
  // raycasts; null when the point is over no element.
  Graphic* HitTest(Vec2 screenPixel);
  // Whether the pointer was over an element at this frame's start (when it went down, was held
  // or came up); Input::IsPointerOverUI asks this.
  bool IsPointerOverUI() const { return pointerOverUI; }
  // The button the held pointer went down on, if any.
  Button* PressedButton() const { return pressedButton.Get(); }

  // --- drawing and tools -----------------------------------------------------------------
  const UIDrawList& DrawList();
  // One JSON object per visible element in draw order, for tools and tests:
  // {"path":"UIManager/StartPopup/PlayButton","rect":[x,y,w,h],"text":"42","text_rect":[...],"taps":true}
  // rects in screen pixels (top-left origin), "text" and "text_rect" only for labels, "taps"
  // whether a tap at the element's centre works the button or toggle it belongs to (its own, or
  // the one it is part of: a caption on a button).
  std::string DumpJson();

  void MarkTreeChanged() { treeChanged = true; }
  // The shown canvases, in the order they were shown: where a search for an element can start
  // without walking the whole scene.
  const std::vector<Canvas*>& Canvases() const { return canvases; }

  unsigned StepPhases() const override { return PhaseBit(FramePhase::Input); }
  void Step(FramePhase phase, float dt) override;

 private:
  friend class RectTransform;
  friend class Canvas;
  friend class Button;

  // A shown UI object, in draw order.
  struct Node {
    RectTransform* rect = nullptr;
    Graphic* graphic = nullptr;
    const Image* image = nullptr;  // the graphic, when it is one of these
    const Label* label = nullptr;
    Button* button = nullptr;
    FadeGroup* fade = nullptr;
    ScrollView* scroll = nullptr;
    int parent = -1;  // index of the parent node; -1 for a canvas
    Vec2 scale{1, 1};  // the Transform's scale the layout was made with
    // Worked out from the fade groups and presses above, when hit testing or drawing.
    float alpha = 1, shade = 1;
    bool blocksRaycasts = true, interactable = true;
    // The masks above it, intersected in screen pixels, when there are any; from the layout.
    bool clipped = false;
    UIRect clip;
  };

  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);
  void LayoutChanged() { ++layoutGeneration; }
  // The tree and its layout, brought up to date.
  void Refresh();
  void RebuildTree();
  void Collect(RectTransform& rect, int parent);
  void LayOut(Node& node);
  void ClipByMasksAbove(Node& node) const;
  // Places a rect transform in a parent rect; canvasFromParent places the parent in the canvas.
  void Place(const RectTransform& rect, const UIRect& parentRect, const Affine2D& canvasFromParent) const;
  // Brings one rect transform's placement up to date, also one outside the shown tree.
  void Resolve(const RectTransform& rect);
  // The node of a rect transform in the shown tree, or -1.
  int NodeOf(const RectTransform& rect) const;
  // Alpha, shade and the raycast and interactable flags, from the fade groups and presses above.
  void ResolveGroups();
  bool IsDrawn(const Node& node) const;
  bool IsClippedAway(const Node& node) const;
  int HitNode(Vec2 screenPixel);
  int TopmostAt(Vec2 screenPixel) const;  // HitNode on a tree already brought up to date
  bool IsWithin(int index, int ancestor) const;  // the node at index, or one of its parents, is ancestor
  // The button a hit on this node reaches (its own or the nearest above), and whether it may react.
  Button* ButtonAt(int node, bool& interactable) const;
  bool MayReact(const Button& button);
  // The scroll view a hit on this node lies in: its own object's or the nearest above.
  ScrollView* ScrollViewAt(int node) const;
  // The pressed button lets go without a click.
  void CancelPress();
  void HandlePointer(const PointerFrame& pointer);
  void StepSpringingButtons();
  void StartSpring(Button& button);
  void StopSpring(Button& button);
  void AddLabelItems(const Node& node);
  void AddImageItem(const Node& node);

  World& world;
  ScreenInfo screen;
  float canvasScale = 1;
  std::shared_ptr<const TextMeasure> measure;
  std::uint64_t measureVersion;

  std::vector<Canvas*> canvases;  // in the order they were shown
  std::vector<Canvas*> sortedCanvases;
  std::vector<Node> nodes;
  bool treeChanged = true;
  std::uint64_t layoutGeneration = 1, laidOutIn = 0;
  unsigned long long seenTransformChanges = 0;

  bool pointerOverUI = false;
  Ref<Button> pressedButton;
  Ref<ScrollView> scrolling;  // the view the held pointer went down in
  std::vector<Button*> springing;
  UIDrawList drawList;
};

}  // namespace Engine
