#pragma once

#include "platform/math/vec2.h"
#include "platform/math/vec3.h"

// The look every screen shares: the palette of the 3D scene, the type sizes on the 1080 x 1920
// reference canvas and the sizes of touch targets.
namespace Game::ScreenLook {

constexpr Engine::Color Rgb(int hex, float alpha = 1) {
  return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
          static_cast<float>(hex & 0xFF) / 255.0f, alpha};
}

// The road's top, its sides and its corners, the first runner and the streak's trail.
inline constexpr Engine::Color Ivory = Rgb(0xF2EBDD);
inline constexpr Engine::Color PanelIvory = Rgb(0xF2EBDD, 0.94f);
inline constexpr Engine::Color Indigo = Rgb(0x45477F);
inline constexpr Engine::Color Cream = Rgb(0xFFF2E0);
inline constexpr Engine::Color Ember = Rgb(0xFA731F);
inline constexpr Engine::Color Gold = Rgb(0xFFDB59);
inline constexpr Engine::Color White{1, 1, 1, 1};
// Under the dialogs; the screen flow fades it in to this strength.
inline constexpr Engine::Color Dimming = Rgb(0x45477F, 0.55f);
// The run's texts' shadow: ivory over it reads on the pale sky and on the ivory road alike.
inline constexpr Engine::Color SoftIndigoShadow = Rgb(0x2B2C5A, 0.8f);
inline constexpr Engine::Color DropShadow = Rgb(0x2B2C5A, 0.28f);

// Type sizes, canvas units.
inline constexpr float RunScoreSize = 160;
inline constexpr float TitleSize = 96;
inline constexpr float GameNameSize = 150;
inline constexpr float ButtonLabelSize = 56;
inline constexpr float BodySize = 44;
inline constexpr float SmallestSize = 36;

// Touch targets at least 144 units square, 24 apart.
inline constexpr float SmallButton = 168;
inline constexpr float ButtonGap = 48;
inline constexpr Engine::Vec2 PrimaryButton{600, 200};
inline constexpr float PanelWidth = 920;

// Shapes, by name in the sprite atlas.
inline constexpr const char* PanelSprite = "Panel";
inline constexpr const char* PillSprite = "Pill";
inline constexpr const char* CircleSprite = "Circle";
inline constexpr const char* RingSprite = "Ring";
inline constexpr const char* ShadowSprite = "Shadow";
inline constexpr const char* RoundShadowSprite = "RoundShadow";

}  // namespace Game::ScreenLook
