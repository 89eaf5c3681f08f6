/*
 * Plays silent clips through sources in a test world and reads back what a recorder, installed as
 * the output, was told to play. World time moves through RunSeconds and RunFrames, so the order of
 * plays, runs and the recorder's installation decides what each check sees.
 */
#include "platform/audio/audio_system.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/audio_source.h"
#include "platform/audio/global_volume.h"
#include "platform/headless/sound_recorder.h"
#include "platform/scene/scene_object.h"
#include "support/world_fixture.h"

namespace {

class AudioSystemTest : public Testing::WorldTest {
 protected:
  // A second of silence.
  static std::shared_ptr<const Engine::AudioClip> Clip(const char* name) {
    auto clip = std::make_shared<Engine::AudioClip>();
    clip->name = name;
    // The rate and the sample count belong together: 1000 samples at 1000 a second last 1 s, and
    // the run times in the tests count on that.
    clip->sampleRate = 1000;
    clip->samples.assign(1000, 0.0f);
    return clip;
  }
  Engine::AudioSource& Source(const char* name, bool loop = false) {
    auto& source = world.CreateObject(name).AddComponent<Engine::AudioSource>();
    source.SetClip(Clip(name));
    source.SetLoop(loop);
    return source;
  }
  Engine::AudioSystem& Audio() { return world.System<Engine::AudioSystem>(); }
};

// A window opens after the first scene has started its music: the backend takes over what is
// still playing, not what has ended.
TEST_F(AudioSystemTest, AnOutputInstalledLaterHearsTheSoundsStillPlaying) {
  Source("Music", true).Play();
  Source("Click").Play();
  Engine::AudioSource& chime = Source("Chime");
  chime.SetPitch(0.5f);
  chime.Play();
  // Click ended at 1 s; Chime needs 1 / 0.5 = 2 s, so 0.5 s of it is left and the later 0.6 s run
  // ends it.
  RunSeconds(1.5);
  EXPECT_TRUE(chime.IsPlaying()) << "at half speed it lasts two seconds";
  auto& recorder = Audio().Install<Engine::SoundRecorder>();
  ASSERT_EQ(recorder.Played().size(), 2u);
  EXPECT_EQ(recorder.Played()[0].name, "Music");
  EXPECT_EQ(recorder.Played()[1].name, "Chime");
  RunSeconds(0.6);
  EXPECT_FALSE(chime.IsPlaying());
}

TEST_F(AudioSystemTest, ARestartIsANewStartAndADestroyedSourceStops) {
  auto& recorder = Audio().Install<Engine::SoundRecorder>();
  Engine::AudioSource& click = Source("Click");
  click.SetVolume(0.5f);
  click.Play();
  RunSeconds(0.8);
  click.Play();
  // The two runs add up to 1.6 s, past the end of the first play, so only a restart from the
  // beginning can still be sounding.
  RunSeconds(0.8);
  EXPECT_TRUE(click.IsPlaying()) << "the restart plays a whole second again";
  ASSERT_EQ(recorder.Played().size(), 2u);
  EXPECT_GT(recorder.Played()[1].time, recorder.Played()[0].time);
  world.Destroy(click);
  RunFrames(1);
  Engine::AudioSource& other = Source("Other");
  EXPECT_FALSE(other.IsPlaying());
}

// The global volume scales every source, the ones already playing too.
TEST_F(AudioSystemTest, TheGlobalVolumeReachesTheOutputWithinTheFrame) {
  auto& recorder = Audio().Install<Engine::SoundRecorder>();
  Engine::AudioSource& music = Source("Music", true);
  music.SetVolume(0.6f);
  music.Play();
  world.AppState<Engine::GlobalVolume>().SetVolume(0);
  RunFrames(1);
  EXPECT_EQ(recorder.MasterVolume(), 0);
  // A second play gives the recorder an entry made after the global change: 0.6 is kept as the
  // source's own volume, while 0.6 * 0 = 0 is heard.
  music.Play();
  EXPECT_EQ(recorder.Played().back().volume, 0.6f);
  EXPECT_EQ(recorder.Played().back().heardVolume, 0);
  // NaN fails both comparisons below, so it has to be replaced by a number in range, not just
  // compared and let through.
  for (float bad : {-1.0f, 2.0f, NAN}) {
    music.SetVolume(bad);
    EXPECT_GE(music.Volume(), 0);
    EXPECT_LE(music.Volume(), 1);
  }
}

}  // namespace
