#include "platform/ui/image.h"

namespace Engine {

void Image::SetGradient(Color top, Color bottom) {
  gradientTop = top;
  gradientBottom = bottom;
  hasGradient = true;
}

void Image::SetFillAmount(float value) {
  // Written so that NaN lands on empty rather than slipping through a clamp.
  fillAmount = value >= 1 ? 1 : value > 0 ? value : 0;
}

}  // namespace Engine
