/*
 * Checks that the recorder keeps a bounded history of started sounds. Hear starts a clip that has
 * only a name, and Names reads back the ones still held, oldest first.
 */
#include "platform/headless/sound_recorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Names(const Engine::SoundRecorder& recorder) {
  std::vector<std::string> names;
  for (const Engine::PlayedSound& sound : recorder.Played()) names.push_back(sound.name);
  return names;
}

void Hear(Engine::SoundRecorder& recorder, const char* name) {
  auto clip = std::make_shared<Engine::AudioClip>();
  clip->name = name;
  recorder.Start(0, {.clip = clip});
}

TEST(SoundRecorderTest, KeepsEveryStartUpToItsCapacityThenLetsTheOldestGoAndCountsThem) {
  Engine::SoundRecorder recorder(3);
  for (const char* name : {"Music", "Click", "Turn1"}) Hear(recorder, name);
  EXPECT_EQ(Names(recorder), (std::vector<std::string>{"Music", "Click", "Turn1"}));
  EXPECT_EQ(recorder.Dropped(), 0u);
  // Five starts with room for three push out Music and Click, hence the two dropped.
  for (const char* name : {"Turn2", "Collapse"}) Hear(recorder, name);
  EXPECT_EQ(Names(recorder), (std::vector<std::string>{"Turn1", "Turn2", "Collapse"}));
  EXPECT_EQ(recorder.Dropped(), 2u);
}

}  // namespace
