/*
 * Plays sounds through OpenAL's null driver, first by source number straight on the output and
 * then through the world's audio system, and counts the channels playing after each change. The
 * fixture opens a new output before each test; the second test gives it away to the audio system
 * and watches it through a reference.
 */
#include "platform/gl/openal_output.h"

#include <AL/al.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/global_volume.h"
#include "platform/scene/scene_object.h"
#include "support/world_fixture.h"

namespace {

// OpenAL's null device: the whole API, mixing into nothing, on any machine.
class OpenAlOutputTest : public Testing::WorldTest {
 protected:
  void SetUp() override {
    // Has to come before Open, since the driver list is read when OpenAL starts up; the last
    // argument replaces a value already in the environment.
    setenv("ALSOFT_DRIVERS", "null", 1);
    std::string error;
    output = Engine::OpenAlOutput::Open(error);
    ASSERT_TRUE(output) << error;
  }
  void TearDown() override { unsetenv("ALSOFT_DRIVERS"); }

  // Two seconds of a quiet tone, so a sound is still playing when the test looks.
  static std::shared_ptr<const Engine::AudioClip> Clip(const char* name) {
    auto clip = std::make_shared<Engine::AudioClip>();
    clip->name = name;
    clip->sampleRate = 8000;
    clip->samples.assign(16000, 0.0f);
    // Eight samples up and eight down make a square wave with a period of 16, which is 500 Hz at
    // this rate.
    for (std::size_t i = 0; i < clip->samples.size(); ++i) clip->samples[i] = (i % 16 < 8) ? 0.1f : -0.1f;
    return clip;
  }

  std::unique_ptr<Engine::OpenAlOutput> output;
};

// More sounds than channels: the oldest short sound gives way, the music never does, and a
// source that restarts keeps its own channel.
TEST_F(OpenAlOutputTest, APoolOfChannelsServesMoreSoundsThanItHoldsWithoutCuttingTheMusic) {
  const auto music = Clip("Music");
  const auto click = Clip("Click");
  output->Start(1, {.clip = music, .volume = 0.6f, .loop = true});
  // Twice PoolSize clicks on top of the music, so the pool runs out whatever its size.
  for (std::uint32_t source = 2; source < 2 + 2 * Engine::OpenAlOutput::PoolSize; ++source)
    output->Start(source, {.clip = click, .volume = 0.5f, .pitch = 1.1f});
  output->Update();
  EXPECT_EQ(output->PlayingChannels(), Engine::OpenAlOutput::PoolSize);
  output->Start(1, {.clip = music, .volume = 0.6f, .loop = true});
  EXPECT_EQ(output->PlayingChannels(), Engine::OpenAlOutput::PoolSize) << "the restart took no other channel";
  output->Stop(1);
  EXPECT_EQ(output->PlayingChannels(), Engine::OpenAlOutput::PoolSize - 1) << "the music had kept its channel";
  EXPECT_EQ(output->FirstError(), "");
}

TEST_F(OpenAlOutputTest, TheWorldsSourcesPlayThroughItPauseWithTheAppAndTheGlobalVolumeIsTheListenersGain) {
  // Taken before the move, which leaves `output` null; the object itself lives on in the audio
  // system.
  Engine::OpenAlOutput& installed = *output;
  world.System<Engine::AudioSystem>().Install(std::move(output));
  auto& source = world.CreateObject("Music").AddComponent<Engine::AudioSource>();
  source.SetClip(Clip("Music"));
  source.SetLoop(true);
  source.Play();
  RunFrames(2);
  EXPECT_EQ(installed.PlayingChannels(), 1);
  // Pausing and resuming have to act at once, as no frame runs before the counts; the volume and
  // the destroyed source below each get a frame.
  world.System<Engine::AudioSystem>().SetPaused(true);
  EXPECT_EQ(installed.PlayingChannels(), 0) << "the page went to the background";
  world.System<Engine::AudioSystem>().SetPaused(false);
  EXPECT_EQ(installed.PlayingChannels(), 1);
  world.AppState<Engine::GlobalVolume>().SetVolume(0);
  RunFrames(1);
  // Starts at a value no gain can have, so a query that wrote nothing could not pass for silence.
  ALfloat gain = -1;
  alGetListenerf(AL_GAIN, &gain);
  EXPECT_EQ(gain, 0);
  world.Destroy(source);
  RunFrames(1);
  EXPECT_EQ(installed.PlayingChannels(), 0);
  EXPECT_EQ(installed.FirstError(), "");
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
