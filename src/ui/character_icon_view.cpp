/*
 * Builds one child image per shape of an icon and colours them all in Paint, which both Show and
 * SetSilhouette call, so switching the silhouette recolours the shapes without rebuilding them.
 */
#include "ui/character_icon_view.h"

#include <cstddef>
#include <string>

#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

void CharacterIconView::Show(const CharacterIcon& icon) {
  for (const Engine::Ref<Engine::Image>& shape : shapes)
    if (shape) GetWorld().Destroy(shape->Object());
  shapes.clear();
  // Kept as a copy, so that Paint can bring the real colours back when the silhouette is lifted.
  shown = icon;
  // The shapes live in the unit square, which the anchors map onto the icon's rect as it is.
  for (std::size_t i = 0; i < icon.shapes.size(); ++i) {
    Engine::SceneObject& object = GetWorld().CreateObject("Shape" + std::to_string(i), &GetTransform());
    auto& rect = object.AddComponent<Engine::RectTransform>();
    rect.SetAnchors(icon.shapes[i].min, icon.shapes[i].max);
    // With no extra size the rect is exactly its anchors: from 0.25 to 0.75 across an icon 100
    // wide, a shape is 50 wide.
    rect.SetSizeDelta({0, 0});
    auto& image = object.AddComponent<Engine::Image>();
    // Taps pass through the shapes to whatever lies beneath them.
    image.SetRaycastTarget(false);
    shapes.emplace_back(&image);
  }
  Paint();
}

void CharacterIconView::SetSilhouette(bool value) {
  silhouette = value;
  Paint();
}

void CharacterIconView::Paint() {
  if (auto* background = Object().GetComponent<Engine::Image>())
    background->SetColor(silhouette ? silhouetteBackground : shown.background);
  for (std::size_t i = 0; i < shapes.size() && i < shown.shapes.size(); ++i)
    if (shapes[i]) shapes[i]->SetColor(silhouette ? silhouetteColour : shown.shapes[i].color);
}
