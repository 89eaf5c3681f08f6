/*
 * Plays clips through Web Audio, split between JavaScript functions that own the audio nodes and a
 * C++ class that decides which channel a sound gets. The two sides share plain integers: a
 * channel's index in the C++ vector is its index in the page's voices, and a buffer's number is
 * its place in the page's clips. Open must succeed before anything else is called, as the other
 * functions use the Module.cornerlineSound it creates. There is one such object per page, so only
 * one output should be alive at a time.
 */
#include "platform/gl/web_audio_output.h"

#include <emscripten.h>

#include <algorithm>
#include <vector>

// The page's side. Module.cornerlineAudioContext (page_runtime.js) hands out the context the page
// unlocks at the player's first touch; Module.cornerlineSound holds the clips' buffers and what
// plays on each channel.
// clang-format off
EM_JS(int, cornerline_sound_open, (), {
  const Context = globalThis.AudioContext || globalThis.webkitAudioContext;
  if (!Module.cornerlineAudioContext && !Context) return 0;
  try {
    const context = Module.cornerlineAudioContext ? Module.cornerlineAudioContext() : new Context();
    const master = context.createGain();
    master.connect(context.destination);
    Module.cornerlineSound = {context: context, master: master, clips: [], voices: [], resume: false};
    return 1;
  } catch (error) {
    return 0;
  }
});
// Voices may have gaps where a channel was never used, hence the test. The context itself is left
// open.
EM_JS(void, cornerline_sound_close, (), {
  const sound = Module.cornerlineSound;
  for (const voice of sound.voices) if (voice) voice.stop();
  sound.master.disconnect();
  Module.cornerlineSound = null;
});
// The address is in bytes while HEAPF32 counts floats, so address 4096 is element 1024. The
// samples are copied, so the caller may free its own at once. Clips are only ever appended, which
// keeps earlier numbers valid.
EM_JS(int, cornerline_sound_clip, (const float* samples, int count, int rate), {
  const sound = Module.cornerlineSound;
  const buffer = sound.context.createBuffer(1, count, rate);
  buffer.getChannelData(0).set(HEAPF32.subarray(samples >> 2, (samples >> 2) + count));
  sound.clips.push(buffer);
  return sound.clips.length - 1;
});
// A buffer source node can be started only once, so each start builds a new one, after silencing
// whatever the channel still plays. Pitch is a playback rate: 2 sounds an octave higher and lasts
// half as long.
EM_JS(void, cornerline_sound_start, (int channel, int clip, float volume, float pitch, int loop), {
  const sound = Module.cornerlineSound;
  if (sound.voices[channel]) sound.voices[channel].stop();
  const node = sound.context.createBufferSource();
  node.buffer = sound.clips[clip];
  node.playbackRate.value = pitch;
  node.loop = loop != 0;
  const gain = sound.context.createGain();
  gain.gain.value = volume;
  node.connect(gain);
  gain.connect(sound.master);
  const voice = {
    playing: true,
    stop() {
      // Makes a second stop, or one after the sound ended by itself, do nothing.
      if (!voice.playing) return;
      voice.playing = false;
      node.onended = null;
      node.stop();
      gain.disconnect();
    },
  };
  node.onended = () => {
    voice.playing = false;
    gain.disconnect();
  };
  sound.voices[channel] = voice;
  node.start();
});
EM_JS(void, cornerline_sound_stop, (int channel), {
  const voice = Module.cornerlineSound.voices[channel];
  if (voice) voice.stop();
});
EM_JS(int, cornerline_sound_playing, (int channel), {
  const voice = Module.cornerlineSound.voices[channel];
  return voice && voice.playing ? 1 : 0;
});
EM_JS(void, cornerline_sound_volume, (float volume), {
  Module.cornerlineSound.master.gain.value = volume;
});
// Only a context that was running is resumed: one the player has not unlocked yet stays as the
// page's unlocking left it.
EM_JS(void, cornerline_sound_pause, (int paused), {
  const sound = Module.cornerlineSound;
  if (paused) {
    sound.resume = sound.context.state === "running";
    if (sound.resume) sound.context.suspend().catch(() => {});
  } else if (sound.resume) {
    // Cleared so that another unpause without a pause between does nothing.
    sound.resume = false;
    sound.context.resume().catch(() => {});
  }
});
// clang-format on

namespace Engine {

std::unique_ptr<WebAudioOutput> WebAudioOutput::Open(std::string& error) {
  if (!cornerline_sound_open()) {
    error = "the browser gave no audio context";
    return nullptr;
  }
  return std::unique_ptr<WebAudioOutput>(new WebAudioOutput());
}

WebAudioOutput::~WebAudioOutput() { cornerline_sound_close(); }

// Clips are matched by pointer, not by content. Each is converted on its first start and then
// held, with its buffer number, for as long as this output lives.
int WebAudioOutput::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
  for (const auto& [known, buffer] : buffers)
    if (known == clip) return buffer;
  // As the desktop's sixteen-bit samples hold them: nothing beyond full scale.
  std::vector<float> samples(clip->samples.size());
  std::transform(clip->samples.begin(), clip->samples.end(), samples.begin(),
                 [](float sample) { return std::clamp(sample, -1.0f, 1.0f); });
  const int buffer = cornerline_sound_clip(samples.data(), static_cast<int>(samples.size()), clip->sampleRate);
  buffers.emplace_back(clip, buffer);
  return buffer;
}

// Tries in turn the source's own channel, one that is free or has finished, and the oldest that
// does not loop; null means that every channel is looping. If the busy channels had start orders 3
// (looping), 5 and 7, the one with 5 would give way.
WebAudioOutput::Channel* WebAudioOutput::ChannelFor(std::uint32_t source) {
  for (Channel& channel : channels)
    if (channel.owner == source) return &channel;
  for (Channel& channel : channels)
    if (channel.owner == 0 || !cornerline_sound_playing(IndexOf(channel))) return &channel;
  Channel* oldest = nullptr;
  for (Channel& channel : channels)
    if (!channel.loop && (!oldest || channel.startOrder < oldest->startOrder)) oldest = &channel;
  return oldest;
}

void WebAudioOutput::Start(std::uint32_t source, const SoundStart& start) {
  // Web Audio refuses to create a buffer of no samples, so an empty clip stops here.
  if (!start.clip || start.clip->samples.empty()) return;
  const int buffer = BufferFor(start.clip);
  Channel* channel = ChannelFor(source);
  if (!channel) return;  // every channel loops: nothing gives way to a short sound
  cornerline_sound_start(IndexOf(*channel), buffer, start.volume, start.pitch, start.loop ? 1 : 0);
  // Overwriting the owner cuts the tie to a source that lost this channel, so its later Stop
  // cannot silence the new sound.
  channel->owner = source;
  channel->loop = start.loop;
  channel->startOrder = ++starts;
}

void WebAudioOutput::Stop(std::uint32_t source) {
  for (Channel& channel : channels)
    if (channel.owner == source) {
      cornerline_sound_stop(IndexOf(channel));
      channel.owner = 0;
      channel.loop = false;
    }
}

void WebAudioOutput::SetMasterVolume(float volume) { cornerline_sound_volume(std::clamp(volume, 0.0f, 1.0f)); }

// Frees the channels whose sound has run out, so that they no longer count as their source's.
// Looping ones are passed over, as they end only when stopped.
void WebAudioOutput::Update() {
  for (Channel& channel : channels)
    if (channel.owner != 0 && !channel.loop && !cornerline_sound_playing(IndexOf(channel))) channel.owner = 0;
}

void WebAudioOutput::SetPaused(bool paused) { cornerline_sound_pause(paused ? 1 : 0); }

}  // namespace Engine
