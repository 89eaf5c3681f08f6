#pragma once

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "core/event_args.h"
#include "core/player_turn_args.h"
#include "platform/random_stream.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/single_instance.h"
#include "services/audio/sound.h"

class EventManager;

// Plays every sound of the game in answer to what the game announces; nothing calls it. Made by
// the first scene load and kept for the whole app. Along a streak of green turns the turn sound
// climbs a ladder of notes, "Turn2" to "Turn5"; a cut or a fall sends it back to the bottom.
// Muting is not its business: the mute control turns the app's global volume down.
class AudioManager : public Engine::Component, public Engine::SingleInstance<AudioManager> {
 public:
  static constexpr int MaxGreatStreak = 4;
  // How much of a clip still being made (the music, in a window) each frame renders: a few
  // milliseconds of a slow phone's frame, so the whole loop is ready within about a second.
  static constexpr std::size_t RenderedSamplesPerFrame = 65536;

  // Authored; read when the manager is created.
  std::vector<Sound> sounds;
  AudioManager& SetSounds(std::vector<Sound> value) {
    sounds = std::move(value);
    return *this;
  }

  void Awake() override;
  void Start() override;
  void Update(float dt) override;
  void OnDestroy() override;

 private:
  void OnPlayerTurn(const PlayerTurnArgs& args);
  void OnFirstTap();
  void OnGoodTap();
  void OnBadTap();
  void OnPlayerLosing(const EventArgs::PlayerLosingArgs& args);
  void PlayButtonClickSound();
  void PlayTransitionSound();
  // The first sound of that name, restarted with a little random volume and pitch; an unknown
  // name plays nothing. A loop whose clip is still being made starts once it is whole; any other
  // sound asked for before then is skipped, since heard late it would answer nothing.
  void Play(std::string_view soundName);
  void PlayTurn(int step);

  int greatTapStreak = 0;
  bool subscribed = false;
  Engine::Ref<EventManager> hub;
  // Not the game's generator: a sound never changes what a seeded run draws.
  Engine::RandomStream variation{0x736f756e64ULL};
};
