/*
 * Composes the screens' controls from a few steps: Element makes a child object and lays out its
 * rect, AddImage and AddLabel put a component on it, and the panel and buttons stack such
 * children. Later siblings are drawn over earlier ones, so the order of calls within a control is
 * its layering. Nothing is kept between calls; the objects belong to the parent's world.
 */
#include "game/screens/ui_builder.h"

#include <string>
#include <utility>

#include "game/screens/screen_look.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite_atlas.h"

namespace Game::UIBuilder {

namespace Look = ScreenLook;

namespace {

constexpr Engine::Vec2 ShadowDrop{0, -14};
constexpr float ShadowSpread = 24;

// The spread is added to the size about the pivot. For a centred 300 by 100 place the shadow is
// 324 by 124 and 14 lower, so it starts 2 below the top edge and shows 26 under the bottom one.
Place Dropped(Place place) {
  place.position = place.position + ShadowDrop;
  place.size = place.size + Engine::Vec2(ShadowSpread, ShadowSpread);
  return place;
}

// The icon is text in the icon face, so it takes a font size and a colour like a word. It must not
// be null, as it is turned into a string view; PrimaryButton checks before calling.
Engine::Label& IconLabel(Engine::SceneObject& parent, const Place& place, const char* icon, float size,
                         Engine::Color colour) {
  return Text(parent, "Icon", place, icon, Engine::FontFace::Icons, size, colour);
}

}  // namespace

Engine::SceneObject& Element(Engine::SceneObject& parent, std::string_view name, const Place& place) {
  Engine::SceneObject& object = parent.GetWorld().CreateObject(std::string(name), &parent.GetTransform());
  auto& rect = object.AddComponent<Engine::RectTransform>();
  rect.SetAnchors(place.anchorMin, place.anchorMax);
  rect.SetPivot(place.pivot);
  rect.SetAnchoredPosition(place.position);
  rect.SetSizeDelta(place.size);
  return object;
}

Engine::Image& AddImage(Engine::SceneObject& object, Engine::Color colour, std::string_view sprite, bool catchesTaps) {
  auto& image = object.AddComponent<Engine::Image>();
  image.SetColor(colour);
  // Without a sprite name the atlas is not asked for at all, and the image keeps the sprite it was
  // made with.
  if (!sprite.empty()) image.SetSprite(object.GetWorld().AppState<Engine::SpriteAtlas>().Find(sprite));
  image.SetRaycastTarget(catchesTaps);
  return image;
}

Engine::Label& AddLabel(Engine::SceneObject& object, std::string text, Engine::FontFace face, float size,
                        Engine::Color colour) {
  auto& label = object.AddComponent<Engine::Label>();
  label.SetText(std::move(text));
  label.SetFace(face);
  label.SetSize(size);
  label.SetColor(colour);
  return label;
}

Engine::Label& Text(Engine::SceneObject& parent, std::string_view name, const Place& place, std::string_view text,
                    Engine::FontFace face, float size, Engine::Color colour) {
  return AddLabel(Element(parent, name, place), std::string(text), face, size, colour);
}

Engine::SceneObject& Shadow(Engine::SceneObject& parent, std::string_view of, const Place& place,
                           std::string_view sprite) {
  Engine::SceneObject& shadow = Element(parent, std::string(of).append("Shadow"), Dropped(place));
  AddImage(shadow, Look::DropShadow, sprite);
  return shadow;
}

Engine::SceneObject& Panel(Engine::SceneObject& parent, std::string_view name, const Place& place) {
  // The shadow is the panel's sibling, not its child, and only the panel is returned: moving or
  // hiding the panel later leaves the shadow as it was.
  Shadow(parent, name, place, Look::ShadowSprite);
  Engine::SceneObject& panel = Element(parent, name, place);
  AddImage(panel, Look::PanelIvory, Look::PanelSprite, true);
  return panel;
}

Engine::SceneObject& PrimaryButton(Engine::SceneObject& parent, std::string_view name, const Place& place,
                                   const char* icon, std::string_view label) {
  Shadow(parent, name, place, Look::ShadowSprite);
  Engine::SceneObject& button = Element(parent, name, place);
  AddImage(button, Look::Ember, Look::PillSprite, true);
  button.AddComponent<Engine::Button>();
  // The parts inside are measured from place.size, which is the button's real size only when both
  // anchors are the same point, as At gives.
  const float height = place.size.y;
  if (!icon) {
    Text(button, "Label", At({0.5f, 0.5f}, {}, {place.size.x * 0.8f, height}), label, Engine::FontFace::Display,
         Look::ButtonLabelSize * 1.15f, Look::White);
    return button;
  }
  // The icon and the word sit together in the middle: the icon left of centre, the word right.
  IconLabel(button, At({0.5f, 0.5f}, {-place.size.x * 0.15f, 0}, {height * 0.6f, height}), icon,
            Look::ButtonLabelSize * 1.5f, Look::White);
  Text(button, "Label", At({0.5f, 0.5f}, {place.size.x * 0.09f, 0}, {place.size.x * 0.42f, height}), label,
       Engine::FontFace::Display, Look::ButtonLabelSize * 1.15f, Look::White);
  return button;
}

Engine::SceneObject& RoundButton(Engine::SceneObject& parent, std::string_view name, const Place& place,
                                 const char* icon) {
  Shadow(parent, name, place, Look::RoundShadowSprite);
  Engine::SceneObject& button = Element(parent, name, place);
  AddImage(button, Look::Ivory, Look::CircleSprite, true);
  button.AddComponent<Engine::Button>();
  // The ring lets taps through to the ivory face beneath it.
  AddImage(Element(button, "Ring", Fill()), Look::Indigo, Look::RingSprite);
  IconLabel(button, Fill(), icon, place.size.y * 0.5f, Look::Indigo);
  return button;
}

Engine::SceneObject& SecondaryButton(Engine::SceneObject& parent, std::string_view name, const Place& place,
                                     std::string_view label) {
  Engine::SceneObject& button = Element(parent, name, place);
  AddImage(button, Look::Indigo, Look::PillSprite, true);
  button.AddComponent<Engine::Button>();
  // The outline is the indigo pill showing round a smaller cream one. Stretched to the button less
  // 12 each way, the face leaves a rim of 6 on every side at whatever size.
  Engine::SceneObject& face = Element(button, "Face", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-12, -12}});
  AddImage(face, Look::Cream, Look::PillSprite);
  // Made after the face, so that the cream does not cover it.
  Text(button, "Label", Fill(), label, Engine::FontFace::Display, Look::ButtonLabelSize, Look::Indigo);
  return button;
}

}  // namespace Game::UIBuilder
