#pragma once

#include <string>
#include <utility>

#include "platform/math/vec3.h"
#include "platform/scene/component.h"

namespace Engine {

// One line of text in the world, centred on its object's position. A window draws it upright and
// facing the view, as a sign would be from the game's fixed camera; its size grows with the
// object's scale and its colour's alpha fades it. Like Renderer it is data: the headless backend
// keeps it and draws nothing, so tests can read what would be shown.
class TextRenderer : public Component {
 public:
  TextRenderer() = default;
  TextRenderer(std::string text_, Color color_, float size_) : text(std::move(text_)), color(color_), size(size_) {}

  const std::string& Text() const { return text; }
  void SetText(std::string value) { text = std::move(value); }
  Color GetColor() const { return color; }
  void SetColor(Color value) { color = value; }
  // Height of a capital letter in world units, before the object's scale.
  float Size() const { return size; }
  void SetSize(float value) { size = value; }

  // A shown text is on its world's render list.
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::string text;
  Color color;
  float size = 1;
};

}  // namespace Engine
