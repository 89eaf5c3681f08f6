#pragma once

#include "platform/math/vec2.h"
#include "platform/math/vec3.h"
#include "platform/tween/tween.h"

namespace Engine {

class Graphic;
class RectTransform;

// Interface tweens; like the transform tweens, each is linked to the object it moves unless the
// options name another link.
namespace Tween {

TweenHandle AnchoredPosition(RectTransform& rect, Vec2 end, float duration, TweenOptions options = {});
// The upper-right anchor: with the lower one at the bottom edge, a rising y wipes the rect upward.
TweenHandle AnchorMax(RectTransform& rect, Vec2 end, float duration, TweenOptions options = {});
// An image's or a label's colour, alpha included.
TweenHandle ColourOf(Graphic& graphic, Color end, float duration, TweenOptions options = {});

}  // namespace Tween
}  // namespace Engine
