/*
 * Plays clips through a fixed pool of OpenAL sources, called channels, each tagged with the id of
 * the sound source that owns it. Start fetches or uploads the clip's buffer, picks a channel and
 * records the owner; Stop and Update hand channels back by setting the owner to 0, which marks a
 * free one. Buffers are kept until the destructor, so a clip is converted once. The calls rely on
 * the context that Open made current.
 */
#include "platform/gl/openal_output.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/log.h"

namespace Engine {

std::unique_ptr<OpenAlOutput> OpenAlOutput::Open(std::string& error) {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    error = "no audio device could be opened";
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    error = "the audio device gave no context";
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  // From here the output owns device and context, so a later early return closes both through the
  // destructor.
  std::unique_ptr<OpenAlOutput> output(new OpenAlOutput(device, context));
  for (int i = 0; i < PoolSize; ++i) {
    ALuint name = 0;
    alGenSources(1, &name);
    // A device may offer fewer sources than PoolSize; those obtained so far are kept, and only
    // none at all is a failure.
    if (alGetError() != AL_NO_ERROR) break;
    output->channels.push_back({.name = name});
  }
  if (output->channels.empty()) {
    error = "the audio device gave no sources";
    return nullptr;
  }
  return output;
}

// The order matters: a buffer still attached to a source can't be deleted, a context should not be
// current when destroyed, and a device closes only after its contexts are gone.
OpenAlOutput::~OpenAlOutput() {
  for (const Channel& channel : channels) {
    alSourceStop(channel.name);
    alDeleteSources(1, &channel.name);
  }
  for (const auto& [clip, buffer] : buffers) alDeleteBuffers(1, &buffer);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context);
  alcCloseDevice(device);
}

void OpenAlOutput::CheckError(const char* doing) {
  // Reading the error also clears it, so this happens even when an earlier one was already
  // recorded. Only the first is kept and logged, which stops a repeating fault from flooding the
  // log.
  const ALenum code = alGetError();
  if (code == AL_NO_ERROR || !firstError.empty()) return;
  firstError = std::string("OpenAL error ") + std::to_string(code) + " while " + doing;
  Log::Warning(firstError);
}

ALuint OpenAlOutput::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
  for (const auto& [known, buffer] : buffers)
    if (known == clip) return buffer;
  // Sixteen-bit samples are what every OpenAL, the browser's included, takes without extensions.
  std::vector<std::int16_t> pcm(clip->samples.size());
  // Clamping comes first because a sample of 1.5 would scale to about 49151, beyond sixteen bits.
  // In range, 1 gives 32767, -1 gives -32767 and 0.5 rounds to 16384.
  std::transform(clip->samples.begin(), clip->samples.end(), pcm.begin(), [](float sample) {
    return static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
  });
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  // OpenAL copies the samples, so the local vector may go once this returns. The size is in bytes,
  // not samples.
  alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)),
               clip->sampleRate);
  CheckError("uploading a clip");
  buffers.emplace_back(clip, buffer);
  return buffer;
}

bool OpenAlOutput::IsPlaying(const Channel& channel) const {
  ALint state = AL_STOPPED;
  alGetSourcei(channel.name, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

// Tries three choices in turn: the channel this source already owns, so a restart replaces its own
// sound; then one that is unowned or not playing; then the non-looping one started longest ago.
// With start orders 4, 7 and 5, the channel with 4 gives way. Null when all of them are playing
// loops.
OpenAlOutput::Channel* OpenAlOutput::ChannelFor(std::uint32_t source) {
  for (Channel& channel : channels)
    if (channel.owner == source) return &channel;
  for (Channel& channel : channels)
    if (channel.owner == 0 || !IsPlaying(channel)) return &channel;
  Channel* oldest = nullptr;
  for (Channel& channel : channels)
    if (!channel.loop && (!oldest || channel.startOrder < oldest->startOrder)) oldest = &channel;
  return oldest;
}

void OpenAlOutput::Start(std::uint32_t source, const SoundStart& start) {
  // Returns before touching a channel, so whatever the source was already playing continues.
  if (!start.clip || start.clip->samples.empty()) return;
  const ALuint buffer = BufferFor(start.clip);
  Channel* channel = ChannelFor(source);
  if (!channel) return;  // every channel loops: nothing gives way to a short sound
  // A source refuses a new buffer while it is playing or paused, so it is stopped first.
  alSourceStop(channel->name);
  alSourcei(channel->name, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcef(channel->name, AL_GAIN, start.volume);
  alSourcef(channel->name, AL_PITCH, start.pitch);
  alSourcei(channel->name, AL_LOOPING, start.loop ? AL_TRUE : AL_FALSE);
  // Interface sounds: no position, no fading with distance.
  alSourcei(channel->name, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(channel->name, AL_POSITION, 0, 0, 0);
  alSourcePlay(channel->name);
  CheckError("starting a sound");
  channel->owner = source;
  channel->loop = start.loop;
  // Grows with each start, so a smaller value means an older sound when ChannelFor has to choose.
  channel->startOrder = ++starts;
}

void OpenAlOutput::Stop(std::uint32_t source) {
  for (Channel& channel : channels)
    if (channel.owner == source) {
      alSourceStop(channel.name);
      channel.owner = 0;
      channel.loop = false;
    }
  CheckError("stopping a sound");
}

void OpenAlOutput::SetMasterVolume(float volume) {
  alListenerf(AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
  CheckError("setting the volume");
}

void OpenAlOutput::Update() {
  for (Channel& channel : channels)
    if (channel.owner != 0 && !channel.loop && !IsPlaying(channel)) channel.owner = 0;
}

void OpenAlOutput::SetPaused(bool paused) {
  for (const Channel& channel : channels) {
    if (channel.owner == 0) continue;
    ALint state = AL_STOPPED;
    alGetSourcei(channel.name, AL_SOURCE_STATE, &state);
    if (paused && state == AL_PLAYING) alSourcePause(channel.name);
    // Only paused sources are played again, since alSourcePlay would restart a stopped or playing
    // one from its beginning.
    if (!paused && state == AL_PAUSED) alSourcePlay(channel.name);
  }
  CheckError(paused ? "pausing the sound" : "resuming the sound");
}

// Asks OpenAL for each channel's state instead of counting owners, so paused channels are left
// out.
int OpenAlOutput::PlayingChannels() const {
  return static_cast<int>(std::count_if(channels.begin(), channels.end(), [this](const Channel& c) { return IsPlaying(c); }));
}

}  // namespace Engine
