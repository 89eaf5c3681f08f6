#pragma once

#include <string>
#include <string_view>

#include "platform/math/vec2.h"
#include "platform/math/vec3.h"
#include "platform/text/text_measure.h"

namespace Engine {
class Button;
class Image;
class Label;
class SceneObject;
}  // namespace Engine

// Small steps the screen templates are written in, so a screen reads as its layout. Names and texts
// are taken as views and copied inside: the screens pass hundreds of literals, and a std::string
// made at each call would be code of its own at every one of them.
namespace Game::UIBuilder {

// Where an element sits in its parent: anchors, pivot, offset from the anchors and size beyond
// their span (see Engine::RectTransform).
struct Place {
  Engine::Vec2 anchorMin{0.5f, 0.5f};
  Engine::Vec2 anchorMax{0.5f, 0.5f};
  Engine::Vec2 pivot{0.5f, 0.5f};
  Engine::Vec2 position{};
  Engine::Vec2 size{100, 100};
};

// Centred on one anchor point of the parent.
constexpr Place At(Engine::Vec2 anchor, Engine::Vec2 position, Engine::Vec2 size) {
  return {anchor, anchor, {0.5f, 0.5f}, position, size};
}
// The parent's whole rect.
constexpr Place Fill() { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}}; }

inline constexpr Engine::Vec2 Centre{0.5f, 0.5f};
inline constexpr Engine::Vec2 Top{0.5f, 1};
inline constexpr Engine::Vec2 Bottom{0.5f, 0};
inline constexpr Engine::Vec2 TopLeft{0, 1};
inline constexpr Engine::Vec2 TopRight{1, 1};

// A child with a rect transform.
Engine::SceneObject& Element(Engine::SceneObject& parent, std::string_view name, const Place& place);

// Decoration lets taps through; a panel or a control's face catches them.
Engine::Image& AddImage(Engine::SceneObject& object, Engine::Color colour, std::string_view sprite = {},
                        bool catchesTaps = false);
Engine::Label& AddLabel(Engine::SceneObject& object, std::string text, Engine::FontFace face, float size,
                        Engine::Color colour);
// An element that is only a line of text.
Engine::Label& Text(Engine::SceneObject& parent, std::string_view name, const Place& place, std::string_view text,
                    Engine::FontFace face, float size, Engine::Color colour);

// A soft shadow under what is placed next: a sibling drawn before it, a little lower.
Engine::SceneObject& Shadow(Engine::SceneObject& parent, std::string_view of, const Place& place, std::string_view sprite);

// An ivory rounded card with its shadow.
Engine::SceneObject& Panel(Engine::SceneObject& parent, std::string_view name, const Place& place);

// The primary action: ember, rounded, a white icon and label, a soft shadow. Without an icon (a
// button too narrow to hold both beside a short word) the word sits alone in the middle.
Engine::SceneObject& PrimaryButton(Engine::SceneObject& parent, std::string_view name, const Place& place,
                                   const char* icon, std::string_view label);
// A small round control: an indigo ring on ivory around an indigo icon.
Engine::SceneObject& RoundButton(Engine::SceneObject& parent, std::string_view name, const Place& place,
                                 const char* icon);
// A plain text control on a panel: indigo outline look, indigo label.
Engine::SceneObject& SecondaryButton(Engine::SceneObject& parent, std::string_view name, const Place& place,
                                     std::string_view label);

}  // namespace Game::UIBuilder
