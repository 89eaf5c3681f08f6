#include "platform/ui/ui_system.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"

namespace Engine {

namespace {

float Finite(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

Vec2 Times(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

Color Tinted(Color c, Color tint, float shade, float alpha) {
  return {c.r * tint.r * shade, c.g * tint.g * shade, c.b * tint.b * shade, c.a * tint.a * alpha};
}

// Unique in the process, so a label never takes a width from one measure for another's.
std::uint64_t NextMeasureVersion() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

}  // namespace

UISystem::UISystem(World& world_)
    : world(world_), measure(std::make_shared<EstimatedTextMeasure>()), measureVersion(NextMeasureVersion()) {
  SetScreen(screen);
  world.GetInput().SetOverUITest([this](int /*pointerId*/) { return pointerOverUI; });
}

UISystem::~UISystem() { world.GetInput().SetOverUITest(nullptr); }

// --- the screen ----------------------------------------------------------------------------

void UISystem::SetScreen(const ScreenInfo& wanted) {
  // A minimised window reports 0 x 0 and a platform may report nonsense insets: keep at least a
  // pixel of safe area, so the scale stays positive and every placement finite.
  ScreenInfo s = wanted;
  s.width = std::max(s.width, 1);
  s.height = std::max(s.height, 1);
  const auto inset = [](float v) { return std::isfinite(v) && v > 0 ? v : 0.0f; };
  s.safeLeft = std::min(inset(s.safeLeft), static_cast<float>(s.width - 1));
  s.safeRight = std::min(inset(s.safeRight), static_cast<float>(s.width) - s.safeLeft - 1);
  s.safeBottom = std::min(inset(s.safeBottom), static_cast<float>(s.height - 1));
  s.safeTop = std::min(inset(s.safeTop), static_cast<float>(s.height) - s.safeBottom - 1);
  const float safeWidth = static_cast<float>(s.width) - s.safeLeft - s.safeRight;
  const float safeHeight = static_cast<float>(s.height) - s.safeTop - s.safeBottom;
  const float scale = std::min(safeWidth / Canvas::ReferenceResolution.x, safeHeight / Canvas::ReferenceResolution.y);
  if (s == screen && scale == canvasScale) return;
  screen = s;
  canvasScale = scale;
  LayoutChanged();
}

UIRect UISystem::CanvasRect() const {
  const float safeWidth = static_cast<float>(screen.width) - screen.safeLeft - screen.safeRight;
  const float safeHeight = static_cast<float>(screen.height) - screen.safeTop - screen.safeBottom;
  return {0, 0, safeWidth / canvasScale, safeHeight / canvasScale};
}

UIRect UISystem::ScreenCanvasRect() const {
  return {-screen.safeLeft / canvasScale, -screen.safeBottom / canvasScale,
          static_cast<float>(screen.width) / canvasScale, static_cast<float>(screen.height) / canvasScale};
}

Affine2D UISystem::ScreenFromCanvas() const {
  return {canvasScale, 0, 0, -canvasScale, screen.safeLeft, static_cast<float>(screen.height) - screen.safeBottom};
}

void UISystem::SetTextMeasure(std::shared_ptr<const TextMeasure> wanted) {
  measure = wanted ? std::move(wanted) : std::make_shared<EstimatedTextMeasure>();
  measureVersion = NextMeasureVersion();
}

// --- the tree and its layout ---------------------------------------------------------------

void UISystem::AddCanvas(Canvas& canvas) {
  canvases.push_back(&canvas);
  MarkTreeChanged();
}

void UISystem::RemoveCanvas(Canvas& canvas) {
  std::erase(canvases, &canvas);
  MarkTreeChanged();
}

void UISystem::Refresh() {
  bool layOut = laidOutIn != layoutGeneration;
  if (treeChanged) {
    RebuildTree();
    layOut = true;
  }
  // A scale is the one placement value set on the Transform, which tells no one: when any
  // transform has moved since the last look, compare the scales the layout was made with.
  if (!layOut && Transform::ChangeCount() != seenTransformChanges) {
    for (const Node& node : nodes) {
      const Vec3 scale = node.rect->GetTransform().LocalScale();
      if (scale.x != node.scale.x || scale.y != node.scale.y) {
        layOut = true;
        break;
      }
    }
  }
  seenTransformChanges = Transform::ChangeCount();
  if (!layOut) return;
  for (Node& node : nodes) {
    const Vec3 scale = node.rect->GetTransform().LocalScale();
    node.scale = {scale.x, scale.y};
    LayOut(node);
  }
  laidOutIn = layoutGeneration;
}

void UISystem::RebuildTree() {
  treeChanged = false;
  nodes.clear();
  // By insertion: a few canvases, kept in the order they were shown on ties, and no scratch
  // buffer (stable_sort would take one from the heap every time).
  sortedCanvases.assign(canvases.begin(), canvases.end());
  for (std::size_t i = 1; i < sortedCanvases.size(); ++i)
    for (std::size_t j = i; j > 0 && sortedCanvases[j]->SortOrder() < sortedCanvases[j - 1]->SortOrder(); --j)
      std::swap(sortedCanvases[j], sortedCanvases[j - 1]);
  for (Canvas* canvas : sortedCanvases)
    if (RectTransform* rect = canvas->Object().GetComponent<RectTransform>()) Collect(*rect, -1);
}

void UISystem::Collect(RectTransform& rect, int parent) {
  SceneObject& object = rect.Object();
  const RectTransform::Parts& parts = rect.FindParts();
  Node node;
  node.rect = &rect;
  node.graphic = parts.graphic;
  node.image = parts.image;
  node.label = parts.label;
  node.button = parts.button;
  node.fade = parts.fade;
  node.scroll = parts.scroll;
  node.parent = parent;
  const int index = static_cast<int>(nodes.size());
  rect.node = index;
  nodes.push_back(node);
  for (Transform* child : object.GetTransform().Children()) {
    SceneObject& childObject = child->Object();
    if (!childObject.ActiveInHierarchy()) continue;
    RectTransform* childRect = childObject.GetComponent<RectTransform>();
    // A canvas inside another tree is a tree of its own, drawn in its own turn.
    if (childRect && !childRect->canvasRoot) Collect(*childRect, index);
  }
}

void UISystem::LayOut(Node& node) {
  const RectTransform& rect = *node.rect;
  if (node.parent < 0) {
    rect.rect = CanvasRect();
    rect.canvasFromLocal = {};
  } else {
    const RectTransform& parent = *nodes[static_cast<std::size_t>(node.parent)].rect;
    const bool screenEdges = rect.extendsToScreenEdges && parent.canvasRoot;
    Place(rect, screenEdges ? ScreenCanvasRect() : parent.rect, parent.canvasFromLocal);
  }
  rect.screenFromLocal = ScreenFromCanvas() * rect.canvasFromLocal;
  ClipByMasksAbove(node);
}

// Parents are laid out before their children, so the parent's clip is already known.
void UISystem::ClipByMasksAbove(Node& node) const {
  node.clipped = false;
  if (node.parent < 0) return;
  const Node& parent = nodes[static_cast<std::size_t>(node.parent)];
  node.clipped = parent.clipped;
  node.clip = parent.clip;
  if (!parent.rect->clipsChildren) return;
  const UIRect mask = BoundsOf(parent.rect->screenFromLocal, parent.rect->rect);
  node.clip = node.clipped ? Intersection(node.clip, mask) : mask;
  node.clipped = true;
}

void UISystem::Place(const RectTransform& rect, const UIRect& parentRect, const Affine2D& canvasFromParent) const {
  const Vec2 anchorLow = parentRect.Min() + Times(parentRect.Size(), rect.anchorMin);
  const Vec2 anchorSpan = Times(parentRect.Size(), rect.anchorMax - rect.anchorMin);
  const Vec2 size = anchorSpan + rect.sizeDelta;
  const Vec2 pivotAt = anchorLow + Times(anchorSpan, rect.pivot) + rect.anchoredPosition;
  rect.rect = {-rect.pivot.x * size.x, -rect.pivot.y * size.y, size.x, size.y};
  const Vec3 scale = rect.GetTransform().LocalScale();
  const Vec2 scale2{Finite(scale.x, 1) * rect.lookScale, Finite(scale.y, 1) * rect.lookScale};
  rect.canvasFromLocal = canvasFromParent * Affine2D::TranslateRotateScale(pivotAt, Finite(rect.rotation, 0), scale2);
}

int UISystem::NodeOf(const RectTransform& rect) const {
  const auto index = static_cast<std::size_t>(rect.node);
  return rect.node >= 0 && index < nodes.size() && nodes[index].rect == &rect ? rect.node : -1;
}

// Placed from scratch through its parents, as a layout of the shown tree would place it, and
// also when it is hidden or outside any canvas (then as if its tree were shown, one outside any
// canvas as if it hung from one). A few placements instead of the whole tree: a getter asked
// while a screen is being filled in (a slot fitting its text as it is shown) would otherwise lay
// the whole interface out again after each object shown or hidden.
void UISystem::Resolve(const RectTransform& rect) {
  SceneObject* parentObject = rect.Object().Parent();
  const RectTransform* parent = parentObject ? parentObject->GetComponent<RectTransform>() : nullptr;
  if (rect.canvasRoot) {
    rect.rect = CanvasRect();
    rect.canvasFromLocal = {};
  } else if (!parent) {
    Place(rect, rect.extendsToScreenEdges ? ScreenCanvasRect() : CanvasRect(), {});
  } else {
    Resolve(*parent);
    const bool screenEdges = rect.extendsToScreenEdges && parent->canvasRoot;
    Place(rect, screenEdges ? ScreenCanvasRect() : parent->rect, parent->canvasFromLocal);
  }
  rect.screenFromLocal = ScreenFromCanvas() * rect.canvasFromLocal;
}

void UISystem::ResolveGroups() {
  for (Node& node : nodes) {
    const Node* parent = node.parent >= 0 ? &nodes[static_cast<std::size_t>(node.parent)] : nullptr;
    node.alpha = parent ? parent->alpha : 1;
    node.shade = parent ? parent->shade : 1;
    node.blocksRaycasts = !parent || parent->blocksRaycasts;
    node.interactable = !parent || parent->interactable;
    if (node.fade) {
      node.alpha *= node.fade->Alpha();
      node.blocksRaycasts = node.blocksRaycasts && node.fade->BlocksRaycasts();
      node.interactable = node.interactable && node.fade->Interactable();
    }
    if (node.button) node.shade *= 1 - Button::PressedDarkening * node.button->LookAmount();
  }
}

// --- the pointer ---------------------------------------------------------------------------

int UISystem::HitNode(Vec2 screenPixel) {
  Refresh();
  ResolveGroups();
  return TopmostAt(screenPixel);
}

int UISystem::TopmostAt(Vec2 screenPixel) const {
  for (int i = static_cast<int>(nodes.size()) - 1; i >= 0; --i) {
    const Node& node = nodes[static_cast<std::size_t>(i)];
    if (!node.graphic || !node.graphic->RaycastTarget() || !node.blocksRaycasts) continue;
    if (node.clipped && !node.clip.Contains(screenPixel)) continue;
    Vec2 local;
    if (node.rect->screenFromLocal.TryInverse(screenPixel, local) && node.rect->rect.Contains(local)) return i;
  }
  return -1;
}

Graphic* UISystem::HitTest(Vec2 screenPixel) {
  const int hit = HitNode(screenPixel);
  return hit >= 0 ? nodes[static_cast<std::size_t>(hit)].graphic : nullptr;
}

Button* UISystem::ButtonAt(int index, bool& interactable) const {
  interactable = false;
  for (int i = index; i >= 0; i = nodes[static_cast<std::size_t>(i)].parent) {
    const Node& node = nodes[static_cast<std::size_t>(i)];
    if (node.button) {
      interactable = node.button->Interactable() && node.interactable;
      return node.button;
    }
  }
  return nullptr;
}

bool UISystem::MayReact(const Button& button) {
  const RectTransform* rect = button.Object().GetComponent<RectTransform>();
  if (!rect || !button.Interactable()) return false;
  Refresh();
  ResolveGroups();
  const int node = NodeOf(*rect);
  return node >= 0 && nodes[static_cast<std::size_t>(node)].interactable;
}

void UISystem::Step(FramePhase /*phase*/, float /*dt*/) {
  if (!springing.empty()) StepSpringingButtons();
  const PointerFrame& pointer = world.GetInput().Pointer();
  if (pointer.wentDown || pointer.held || pointer.wentUp) {
    HandlePointer(pointer);
  } else {
    pointerOverUI = false;
  }
}

void UISystem::HandlePointer(const PointerFrame& pointer) {
  const int hit = HitNode(pointer.position);
  pointerOverUI = hit >= 0;
  bool interactable = false;
  Button* under = hit >= 0 ? ButtonAt(hit, interactable) : nullptr;
  if (!interactable) under = nullptr;

  if (pointer.wentDown) {
    // A down without the up before it (a lost release): the old press ends without a click.
    CancelPress();
    pressedButton = under;
    if (under) under->BeginPress();
    if (ScrollView* old = scrolling.Get()) old->EndPress();
    scrolling = hit >= 0 ? ScrollViewAt(hit) : nullptr;
    if (ScrollView* view = scrolling.Get()) view->BeginPress(pointer.position);
  }
  // Before the release is judged, so a drag that ends over its button does not click it.
  if (ScrollView* view = scrolling.Get(); view && view->PressMovedTo(pointer.position)) CancelPress();
  if (pointer.wentUp) {
    Button* pressed = pressedButton.Get();
    pressedButton.Reset();
    // Hidden or switched off while held, it has let go already.
    if (pressed && pressed->IsPressed()) pressed->EndPress(pressed == under);
    if (ScrollView* view = scrolling.Get()) view->EndPress();
    scrolling.Reset();
  }
}

void UISystem::CancelPress() {
  Button* pressed = pressedButton.Get();
  pressedButton.Reset();
  if (pressed && pressed->IsPressed()) pressed->EndPress(false);
}

// From the parts the tree keeps: a press on a popup's button looked for a scroll view among every
// component of every object up to the canvas.
ScrollView* UISystem::ScrollViewAt(int node) const {
  for (int at = node; at >= 0; at = nodes[static_cast<std::size_t>(at)].parent)
    if (ScrollView* view = nodes[static_cast<std::size_t>(at)].scroll) return view;
  return nullptr;
}

void UISystem::StartSpring(Button& button) {
  if (std::find(springing.begin(), springing.end(), &button) == springing.end()) springing.push_back(&button);
}

void UISystem::StopSpring(Button& button) { std::erase(springing, &button); }

void UISystem::StepSpringingButtons() {
  const double now = world.Time();
  std::erase_if(springing, [now](Button* button) { return !button->StepLook(now); });
}

// --- drawing -------------------------------------------------------------------------------

bool UISystem::IsDrawn(const Node& node) const {
  if (node.alpha <= 0) return false;
  if (node.image) return node.image->FillAmount() > 0;
  if (node.label) return !node.label->Text().empty();
  return false;
}

const UIDrawList& UISystem::DrawList() {
  Refresh();
  ResolveGroups();
  drawList.items.clear();
  for (const Node& node : nodes) {
    if (!IsDrawn(node)) continue;
    if (IsClippedAway(node)) continue;
    if (node.image) AddImageItem(node);
    if (node.label) AddLabelItems(node);
  }
  return drawList;
}

// Wholly outside its masks (a wipe not begun yet): nothing of it would show. A text may spill out
// of its rect, so only an image is judged by its rect.
bool UISystem::IsClippedAway(const Node& node) const {
  if (!node.clipped) return false;
  if (node.clip.width <= 0 || node.clip.height <= 0) return true;
  return (node.image || node.label) && !Overlaps(node.clip, BoundsOf(node.rect->screenFromLocal, node.rect->rect));
}

namespace {

UIDrawItem PlacedItem(UIDrawItem::Kind kind, const Graphic& graphic, const Affine2D& screenFromLocal, UIRect rect) {
  UIDrawItem item;
  item.kind = kind;
  item.graphic = &graphic;
  item.screenFromLocal = screenFromLocal;
  item.pixelsPerUnit = std::sqrt(std::fabs(screenFromLocal.Determinant()));
  item.localRect = rect;
  item.corners = {screenFromLocal.Apply(rect.Min()), screenFromLocal.Apply({rect.x, rect.y + rect.height}),
                  screenFromLocal.Apply(rect.Max()), screenFromLocal.Apply({rect.x + rect.width, rect.y})};
  return item;
}

}  // namespace

void UISystem::AddImageItem(const Node& node) {
  const Image& image = *node.image;
  UIRect rect = node.rect->rect;
  rect.width *= image.FillAmount();
  UIDrawItem item = PlacedItem(UIDrawItem::Kind::Image, image, node.rect->screenFromLocal, rect);
  item.clipped = node.clipped;
  item.clip = node.clip;
  const Color tint = image.GetColor();
  item.top = Tinted(image.HasGradient() ? image.GradientTop() : Color{}, tint, node.shade, node.alpha);
  item.bottom = Tinted(image.HasGradient() ? image.GradientBottom() : Color{}, tint, node.shade, node.alpha);
  const bool pressed = node.button && node.button->IsPressed() && image.PressedSprite();
  item.sprite = pressed ? image.PressedSprite() : image.Sprite();
  drawList.items.push_back(item);
}

void UISystem::AddLabelItems(const Node& node) {
  const Label& label = *node.label;
  const UIRect& rect = node.rect->rect;
  UIDrawItem item = PlacedItem(UIDrawItem::Kind::Text, label, node.rect->screenFromLocal, rect);
  item.clipped = node.clipped;
  item.clip = node.clip;
  item.text = label.Text();
  item.face = label.Face();
  item.size = label.Size();
  item.tabularDigits = label.TabularDigits();
  item.baselineLeft = label.BaselineIn(rect);
  if (label.HasShadow()) {
    UIDrawItem shadow = item;  // clipped as its label is
    shadow.isShadow = true;
    shadow.baselineLeft = item.baselineLeft + label.ShadowOffset();
    shadow.top = shadow.bottom = Tinted(label.ShadowColor(), Color{}, node.shade, node.alpha);
    drawList.items.push_back(shadow);
  }
  item.top = item.bottom = Tinted(label.GetColor(), Color{}, node.shade, node.alpha);
  drawList.items.push_back(item);
}

}  // namespace Engine
