#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "game/data/data_folder.h"
#include "game/data/designer_data.h"
#include "platform/audio/global_volume.h"
#include "platform/headless/sound_recorder.h"
#include "scoring/scenarios/score_scene_fixture.h"
#include "services/audio/audio_manager.h"
#include "ui/mute_music_button.h"
#include "ui/scenarios/screen_flow_fixture.h"

namespace {

using Engine::PlayedSound;

// The real game scene in a run, heard through the headless backend's recording.
class AudioSceneTest : public Testing::ScoreSceneTest {
 protected:
  void StartHeard() {
    UseEvenRoad();
    UseFixedTolerance();
    StartRun();
  }
  // The names started since the last call, the music left out.
  std::vector<std::string> NewSounds() {
    std::vector<std::string> names;
    const std::deque<PlayedSound>& played = backend.Sounds().Played();
    for (; taken < played.size(); ++taken)
      if (played[taken].name != "Music") names.push_back(played[taken].name);
    return names;
  }
  const Sound& Authored(const std::string& name) const {
    for (const Sound& sound : data.sounds)
      if (sound.name == name) return sound;
    ADD_FAILURE() << "no sound " << name;
    return data.sounds.front();
  }
  int MusicStarts() const {
    int count = 0;
    for (const PlayedSound& p : backend.Sounds().Played()) count += p.name == "Music";
    return count;
  }
  // A new run: the scene loads again, as a play control's session start makes it.
  void NextRun() {
    world.LoadScene(Game::GameSceneName);
    backend.Step();
  }

  std::size_t taken = 0;
};

TEST_F(AudioSceneTest, TheMusicStartsOnceWithTheAppLoopingAndSurvivesEveryReload) {
  StartHeard();
  ASSERT_FALSE(backend.Sounds().Played().empty());
  const PlayedSound& first = backend.Sounds().Played().front();
  EXPECT_EQ(first.name, "Music");
  EXPECT_TRUE(first.loop);
  EXPECT_EQ(first.time, 0);
  NextRun();
  NextRun();
  EXPECT_EQ(MusicStarts(), 1);
  EXPECT_EQ(world.FindObject("AudioManager"), &AudioManager::Instance()->Object());
}

// In a window the music loop is rendered over the first frames instead of before them: it starts
// once whole, within a second, as the same loop and only once; the other sounds are ready at once.
TEST_F(AudioSceneTest, AMusicLoopRenderedOverTheFirstFramesStartsOnceWhole) {
  const std::vector<float> whole = Authored("Music").clip->samples;
  data.sounds = Game::LoadDesignerData(Game::LocateDataFolder(), Game::LoopRendering::InFrames).sounds;
  ASSERT_EQ(Authored("Music").clip, nullptr);
  StartHeard();
  Tap();
  EXPECT_EQ(NewSounds(), (std::vector<std::string>{"Tap"}));
  for (int frame = 0; frame < 120 && MusicStarts() == 0; ++frame) backend.Step();
  ASSERT_EQ(MusicStarts(), 1);
  for (const PlayedSound& p : backend.Sounds().Played())
    if (p.name == "Music") {
      EXPECT_TRUE(p.loop);
      EXPECT_GT(p.time, 0);
      EXPECT_LT(p.time, 1);
    }
  for (const Sound& sound : AudioManager::Instance()->sounds)
    if (sound.name == "Music") {
      EXPECT_EQ(sound.clip->samples, whole);
    }
  NextRun();
  EXPECT_EQ(MusicStarts(), 1);
}

// The ladder climbs with every green turn, stops at its top, and a cut sends it back to its
// bottom with the collapse heard at once.
TEST_F(AudioSceneTest, GreenTurnsClimbTheLadderAndACutSendsItBackDown) {
  StartHeard();
  Tap();
  EXPECT_EQ(NewSounds(), (std::vector<std::string>{"Tap"}));
  const struct {
    TapType tap;
    std::vector<std::string> heard;
  } turns[] = {
      {TapType::Green, {"Turn2"}},  {TapType::Green, {"Turn3"}},
      {TapType::Green, {"Turn4"}},  {TapType::Green, {"Turn5"}},
      {TapType::Green, {"Turn5"}},  {TapType::Yellow, {"Collapse", "Turn1"}},
      {TapType::Green, {"Turn2"}},  {TapType::Red, {"Collapse", "Turn1"}},
      {TapType::Red, {"Collapse", "Turn1"}}, {TapType::Green, {"Turn2"}},
  };
  for (const auto& turn : turns) {
    SCOPED_TRACE(testing::Message() << "turn " << (&turn - turns) + 1);
    TurnGraded(turn.tap);
    EXPECT_EQ(NewSounds(), turn.heard);
  }
}

// Each play varies around the authored values by at most half the spread either way, and the two
// sounds of one cut start in the same frame.
TEST_F(AudioSceneTest, EveryPlayVariesWithinHalfItsSpreadAroundTheAuthoredValues) {
  StartHeard();
  Tap();
  for (int i = 0; i < 12; ++i) TurnGraded(i % 3 == 2 ? TapType::Yellow : TapType::Green);
  int checked = 0;
  for (const PlayedSound& p : backend.Sounds().Played()) {
    SCOPED_TRACE(p.name);
    const Sound& sound = Authored(p.name);
    EXPECT_GE(p.volume, sound.volume * (1 - sound.volumeVariance / 2) - 1e-6f);
    EXPECT_LE(p.volume, sound.volume * (1 + sound.volumeVariance / 2) + 1e-6f);
    EXPECT_GE(p.pitch, sound.pitch * (1 - sound.pitchVariance / 2) - 1e-6f);
    EXPECT_LE(p.pitch, sound.pitch * (1 + sound.pitchVariance / 2) + 1e-6f);
    ++checked;
  }
  EXPECT_GT(checked, 12);
  const std::deque<PlayedSound>& played = backend.Sounds().Played();
  for (std::size_t i = 1; i < played.size(); ++i)
    if (played[i].name == "Turn1") {
      EXPECT_EQ(played[i - 1].name, "Collapse");
      EXPECT_EQ(played[i].time, played[i - 1].time);
    }
}

TEST_F(AudioSceneTest, AFallPlaysTheLosingPhraseAndTheNextRunsFirstGreenTurnStartsTheLadderAgain) {
  StartHeard();
  Tap();
  TurnGraded(TapType::Green);
  TurnGraded(TapType::Green);
  TurnGraded(TapType::Green);
  NewSounds();
  ASSERT_TRUE(RunUntilDead(30));
  EXPECT_EQ(NewSounds(), (std::vector<std::string>{"Losing"}));

  NextRun();
  Tap();
  TurnGraded(TapType::Green);
  EXPECT_EQ(NewSounds(), (std::vector<std::string>{"Tap", "Turn2"}));
}

TEST_F(AudioSceneTest, ANameMissingFromTheListIsSkippedSilently) {
  std::erase_if(data.sounds, [](const Sound& s) { return s.name == "Turn2" || s.name == "Music"; });
  StartHeard();
  Tap();
  TurnGraded(TapType::Green);
  TurnGraded(TapType::Green);
  EXPECT_EQ(NewSounds(), (std::vector<std::string>{"Tap", "Turn3"}));
  EXPECT_EQ(MusicStarts(), 0);
  EXPECT_FALSE(log.Contains("Turn2"));
  EXPECT_FALSE(log.Contains("Music"));
}

// The game as the app starts it, with the player's settings, through the screens' controls.
class AppSoundTest : public Testing::ScreenFlowTest {
 protected:
  static constexpr const char* Mute = "UIManager/StartPopup/Controls/MuteMusicButton";
  const PlayedSound& Last() const { return backend.Sounds().Played().back(); }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const PlayedSound& p : backend.Sounds().Played()) names.push_back(p.name);
    return names;
  }
};

// A tutorial run from the start screen to the post-game count: every sound in the order played.
TEST_F(AppSoundTest, ARunFromThePlayControlToThePostGameCountIsHeardInOrder) {
  UseEvenRoad();
  data.scoring.rules.pointsForTap = 10;
  Launch();
  Play(Testing::Paths::StartPlay);
  Tap();
  TurnAt(0);
  ASSERT_TRUE(RunUntilDead(10));
  backend.RunSeconds(Delay() + data.screens.beforeTranslateDelay + 0.5);
  ASSERT_EQ(Count("PostGamePopupTransitionStart"), 1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Music", "TapButton", "Tap", "Turn2", "Losing", "Counting"}));
}

// A press's click starts before its own control changes the volume: the mute's click is cut off
// within its frame, the unmute's is silent.
TEST_F(AppSoundTest, TheMuteControlSilencesEverySoundPlayingOrToComeUntilPressedAgain) {
  Launch();
  EXPECT_EQ(backend.Sounds().MasterVolume(), 1);
  Press(Mute);
  EXPECT_EQ(backend.Sounds().MasterVolume(), 0) << "the music playing goes quiet too";
  Press(Mute);
  EXPECT_EQ(Last().name, "TapButton");
  EXPECT_EQ(Last().heardVolume, 0);
  EXPECT_EQ(backend.Sounds().MasterVolume(), 1);
  Play(Testing::Paths::StartPlay);
  EXPECT_EQ(Last().name, "TapButton");
  EXPECT_GT(Last().heardVolume, 0);
}

TEST_F(AppSoundTest, AMuteLeftFromTheLastStartSilencesTheAppFromItsFirstSound) {
  StoreSetting(MuteMusicButton::MusicMutedPref, 1);
  Launch();
  ASSERT_FALSE(backend.Sounds().Played().empty());
  EXPECT_EQ(backend.Sounds().Played().front().name, "Music");
  EXPECT_EQ(backend.Sounds().Played().front().heardVolume, 0);
  EXPECT_EQ(backend.Sounds().MasterVolume(), 0);
  Play(Testing::Paths::StartPlay);
  EXPECT_EQ(backend.Sounds().MasterVolume(), 0) << "the run's scene keeps the player's choice";
}

}  // namespace
