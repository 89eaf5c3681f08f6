#pragma once

#include "platform/scene/ref.h"
#include "platform/ui/sprite_atlas.h"
#include "ui/simple_button.h"

namespace Engine {
class Image;
class Label;
}  // namespace Engine

// Switches the game's sound off and on. The choice is stored, so the control and the volume are
// as the player left them in every later scene and after a restart.
class MuteMusicButton : public SimpleButton {
 public:
  static constexpr const char* MusicMutedPref = "musicMuted";

  // Authored with the control: its look while the sound is on and while it is off.
  Engine::SpriteId onSprite, onSpritePressed, offSprite, offSpritePressed;
  // The symbol drawn on it; it follows the state as the sprites do.
  Engine::Ref<Engine::Label> icon;

  bool IsOn() const { return isOn; }
  void Toggle();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The volume and the look of the current state.
  void Apply();

  bool isOn = true;
  Engine::Ref<Engine::Image> image;
};
