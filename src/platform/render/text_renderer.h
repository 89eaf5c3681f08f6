#pragma once

#include <string>
#include <utility>

#include "platform/math/vec3.h"
#include "platform/scene/component.h"

namespace Engine {

// Text drawn in the world at its object's position, facing up from the road and turned by the
// object's yaw, one line centred on the object. Like Renderer it is data: the headless backend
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

 private:
  std::string text;
  Color color;
  float size = 1;
};

}  // namespace Engine
