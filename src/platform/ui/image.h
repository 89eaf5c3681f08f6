#pragma once

#include "platform/ui/graphic.h"
#include "platform/ui/sprite_atlas.h"

namespace Engine {

// A filled rect: a sprite's shape in the colour, or without a sprite a plain coloured rectangle.
// A button beside it shows the pressed sprite (when set) while held.
class Image : public Graphic {
 public:
  Image() : Graphic(true) {}

  SpriteId Sprite() const { return sprite; }
  void SetSprite(SpriteId value) { sprite = value; }
  SpriteId PressedSprite() const { return pressedSprite; }
  void SetPressedSprite(SpriteId value) { pressedSprite = value; }

  // A vertical colour gradient instead of the flat colour (backdrops); the colour still tints it.
  void SetGradient(Color top, Color bottom);
  void ClearGradient() { hasGradient = false; }
  bool HasGradient() const { return hasGradient; }
  Color GradientTop() const { return gradientTop; }
  Color GradientBottom() const { return gradientBottom; }

  // Fills from the left up to this fraction of the width (bars); 1 fills it all.
  float FillAmount() const { return fillAmount; }
  void SetFillAmount(float value);

 private:
  SpriteId sprite, pressedSprite;
  Color gradientTop, gradientBottom;
  bool hasGradient = false;
  float fillAmount = 1;
};

}  // namespace Engine
