/*
 * Gives each authored sound its own audio source and plays sounds by name when the player or the
 * event hub announces something. Awake builds the sources and asks for the music, Start
 * subscribes, and Update finishes clips still being rendered and starts a loop that was asked for
 * too early. The streak of green taps picks the turn sound.
 */
#include "services/audio/audio_manager.h"

#include <stdexcept>
#include <string>

#include "core/event_manager.h"
#include "core/player.h"
#include "platform/scene/scene_object.h"

void AudioManager::Awake() {
  if (!ClaimInstance()) return;
  Object().MarkSurvivesReload();
  for (Sound& sound : sounds) {
    // With a source each, different sounds can overlap, while their loop, volume and pitch stay
    // separate. The clip set here may still be null; Update sets it again once rendered.
    auto& source = Object().AddComponent<Engine::AudioSource>();
    source.SetClip(sound.clip);
    source.SetLoop(sound.loop);
    sound.source = &source;
  }
  // This must come after the loop above, since Play ignores a sound without a source.
  Play("Music");
}

void AudioManager::Start() {
  if (!IsInstance()) return;
  Player::PlayerTurn.Subscribe(this, &AudioManager::OnPlayerTurn);
  hub = EventManager::Instance();
  if (hub) {
    hub->PlayerLosing.Subscribe(this, &AudioManager::OnPlayerLosing);
    hub->ButtonClicked.Subscribe(this, &AudioManager::PlayButtonClickSound);
    hub->PostGamePopupTransitionStart.Subscribe(this, &AudioManager::PlayTransitionSound);
  }
  // Set with or without a hub, because the class-level PlayerTurn subscription must be undone in
  // either case.
  subscribed = true;
}

// One clip at a time, in the file's order, until every one is whole.
void AudioManager::Update(float /*dt*/) {
  if (!IsInstance()) return;
  for (Sound& sound : sounds) {
    if (!sound.rendering) continue;
    // False means the clip needs more frames; returning here keeps the later ones waiting their
    // turn.
    if (!sound.rendering->Continue(RenderedSamplesPerFrame)) return;
    // The clip is taken before the rendering is released. With the rendering gone, later frames
    // pass over this sound and reach the next one.
    sound.clip = sound.rendering->Clip();
    sound.rendering.reset();
    if (!sound.source) return;
    sound.source->SetClip(sound.clip);
    if (sound.startWhenRendered) sound.source->Play();
    sound.startWhenRendered = false;
    return;
  }
}

// The manager lives as long as the app, but the runner's turn event is class-level and outlives
// every world: a world that goes must not leave it a handler into freed memory.
void AudioManager::OnDestroy() {
  if (!subscribed) return;
  Player::PlayerTurn.Unsubscribe(this, &AudioManager::OnPlayerTurn);
  if (hub) {
    hub->PlayerLosing.Unsubscribe(this, &AudioManager::OnPlayerLosing);
    hub->ButtonClicked.Unsubscribe(this, &AudioManager::PlayButtonClickSound);
    hub->PostGamePopupTransitionStart.Unsubscribe(this, &AudioManager::PlayTransitionSound);
  }
  subscribed = false;
}

void AudioManager::OnPlayerTurn(const PlayerTurnArgs& args) {
  switch (args.TapType()) {
    case TapType::Initial: OnFirstTap(); return;
    case TapType::Green: OnGoodTap(); return;
    case TapType::Yellow:
    case TapType::Red: OnBadTap(); return;
  }
  // Reached only by a value that none of the cases names.
  throw std::out_of_range("TapType");
}

void AudioManager::OnFirstTap() { Play("Tap"); }

void AudioManager::OnGoodTap() {
  // The cap keeps the name within the ladder: the first green tap makes the streak 1 and plays
  // "Turn2", the fourth makes it 4 and plays "Turn5", and further ones stay there.
  if (greatTapStreak < MaxGreatStreak) ++greatTapStreak;
  PlayTurn(greatTapStreak + 1);
}

void AudioManager::OnBadTap() {
  Play("Collapse");
  greatTapStreak = 0;
  PlayTurn(1);
}

void AudioManager::OnPlayerLosing(const EventArgs::PlayerLosingArgs& /*args*/) {
  Play("Losing");
  greatTapStreak = 0;
}

void AudioManager::PlayButtonClickSound() { Play("TapButton"); }

void AudioManager::PlayTransitionSound() { Play("Counting"); }

void AudioManager::PlayTurn(int step) { Play("Turn" + std::to_string(step)); }

void AudioManager::Play(std::string_view soundName) {
  for (Sound& sound : sounds) {
    // Names are compared in list order and the first match ends the search, so a later sound of
    // the same name is never played.
    if (sound.name != soundName) continue;
    if (!sound.source) return;
    // Half the variance goes to each side: a volume of 0.75 with a variance of 0.1 gives v from
    // -0.05 to 0.05, so the play lands between 0.7125 and 0.7875.
    const float v = variation.Range(-sound.volumeVariance / 2, sound.volumeVariance / 2);
    const float p = variation.Range(-sound.pitchVariance / 2, sound.pitchVariance / 2);
    // Set before the clip is checked, so a loop that Update starts later already has its volume
    // and pitch.
    sound.source->SetVolume(sound.volume * (1 + v));
    sound.source->SetPitch(sound.pitch * (1 + p));
    if (sound.clip)
      sound.source->Play();
    else
      sound.startWhenRendered = sound.loop;
    return;
  }
}
