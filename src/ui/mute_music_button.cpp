/*
 * Keeps one flag for sound on or off and derives the volume, sprites and symbol from it. Awake
 * reads the stored flag and applies it at once; each Toggle flips, stores and applies it again.
 * Presses are heard only while enabled.
 */
#include "ui/mute_music_button.h"

#include "core/app_settings.h"
#include "platform/audio/global_volume.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/text/icons.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

void MuteMusicButton::Awake() {
  SimpleButton::Awake();
  image = Object().GetComponent<Engine::Image>();
  // The stored value is the opposite of the flag: 0, or no entry, means on and 1 means off.
  // Without a store the sound starts on.
  if (const Engine::SettingsStore* store = AppSettings::Store()) isOn = store->GetInt(MusicMutedPref, 0) == 0;
  Apply();
}

void MuteMusicButton::OnEnable() {
  SimpleButton::OnEnable();
  if (button) button->OnClick.Subscribe(this, &MuteMusicButton::Toggle);
}

void MuteMusicButton::OnDisable() {
  SimpleButton::OnDisable();
  if (button) button->OnClick.Unsubscribe(this, &MuteMusicButton::Toggle);
}

void MuteMusicButton::Toggle() {
  isOn = !isOn;
  if (Engine::SettingsStore* store = AppSettings::Store()) store->SetInt(MusicMutedPref, isOn ? 0 : 1);
  Apply();
}

// The control's other state sprites stay as authored.
void MuteMusicButton::Apply() {
  GetWorld().AppState<Engine::GlobalVolume>().SetVolume(isOn ? 1.0f : 0.0f);
  if (image) {
    image->SetSprite(isOn ? onSprite : offSprite);
    image->SetPressedSprite(isOn ? onSpritePressed : offSpritePressed);
  }
  if (icon) icon->SetText(isOn ? Engine::Icons::SoundOn : Engine::Icons::SoundOff);
}
