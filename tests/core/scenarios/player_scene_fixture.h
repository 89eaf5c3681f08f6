#pragma once

#include <cmath>
#include <functional>
#include <vector>

#include "core/corner_tile.h"
#include "core/event_manager.h"
#include "core/game_manager.h"
#include "core/player.h"
#include "core/player_turn_args.h"
#include "core/tile_manager.h"
#include "core/scenarios/road_scene_fixture.h"
#include "platform/headless/headless_backend.h"
#include "platform/scene/scene_object.h"

namespace Testing {

// Every turn event heard while alive, in order. The runner's events are class-level and outlive
// the test's world, so the recorder takes its handlers away again when it goes.
class TurnRecorder {
 public:
  struct Heard {
    bool turned;  // PlayerTurned rather than PlayerTurn
    const PlayerTurnArgs* record;
    TapType type;
    Engine::Vec3 position;
    double roadWidth;  // as the listener saw the road
  };

  TurnRecorder() {
    Player::PlayerTurn.Subscribe(Key(false), [this](const PlayerTurnArgs& args) { Hear(false, args); });
    Player::PlayerTurned.Subscribe(Key(true), [this](const PlayerTurnArgs& args) { Hear(true, args); });
  }
  ~TurnRecorder() {
    Player::PlayerTurn.Unsubscribe(Key(false));
    Player::PlayerTurned.Unsubscribe(Key(true));
  }
  TurnRecorder(const TurnRecorder&) = delete;
  TurnRecorder& operator=(const TurnRecorder&) = delete;

  const std::vector<Heard>& All() const { return heard; }
  // The grades of the taps, one per PlayerTurn.
  std::vector<TapType> Types() const {
    std::vector<TapType> types;
    for (const Heard& h : heard)
      if (!h.turned) types.push_back(h.type);
    return types;
  }
  void Clear() { heard.clear(); }

 private:
  Engine::HandlerKey Key(bool turned) const { return Engine::HandlerKey::Tagged(this, turned ? 1 : 0); }
  void Hear(bool turned, const PlayerTurnArgs& args) {
    const TileManager* tiles = TileManager::I();
    heard.push_back({turned, &args, args.TapType(), args.PlayerPos(), tiles ? tiles->CurrentRoadWidth : 0.0});
  }

  std::vector<Heard> heard;
};

// The real game scene with a run already allowed to start, driven by the headless backend's taps.
class PlayerSceneTest : public RoadSceneTest {
 protected:
  Engine::HeadlessBackend backend{world};
  TurnRecorder turns;

  // Ten-unit straights, so every corner lies where a test expects it.
  void UseEvenRoad() { UseSequences({FixedSequence({10, 10, 10, 10})}); }

  void StartRun(bool firstSessionStarted = true) {
    world.AppState<TryCounter>().firstSessionStarted = firstSessionStarted;
    StartScene();
  }

  Player& Runner() { return *Player::Instance(); }
  Engine::Vec3 RunnerPosition() { return Runner().GetTransform().Position(); }
  void SetRunnerPosition(Engine::Vec3 p) { Runner().GetTransform().SetPosition(p); }

  void Tap() {
    backend.TapNextFrame();
    backend.Step();
  }
  void Frames(int count) { backend.RunFrames(count); }
  // Runs until the runner has left the corner it last tapped on, so the next tap counts.
  void RunUntilTapsCount() {
    for (int i = 0; i < 600 && Runner().TurnedOnCurrentLine; ++i) backend.Step();
    ASSERT_FALSE(Runner().TurnedOnCurrentLine) << "the runner never left its corner";
  }

  // Runs until the runner has fallen, for at most `seconds`; whether it fell.
  bool RunUntilDead(double seconds) {
    const int frames = static_cast<int>(seconds / backend.FrameTime());
    for (int i = 0; i < frames && !Runner().IsDead(); ++i) backend.Step();
    return Runner().IsDead();
  }

  // The corner the runner is heading for.
  CornerTile& NextCorner() { return CornerOf(Road().GetFollowingRoads().at(1)); }
  // Where the runner stands at that hangover on the next corner, on the corner's centre line
  // across: past the centre for a positive hangover on a right corner, short of it on a left one.
  Engine::Vec3 AtHangover(float hangover) {
    const Engine::Vec3 c = NextCorner().GetTransform().Position();
    const float y = RunnerPosition().y;
    return Runner().IsOnRightCorner() ? Engine::Vec3{c.x + hangover, y, c.z} : Engine::Vec3{c.x, y, c.z - hangover};
  }
  // A graded tap at exactly that hangover on the next corner.
  void TurnAt(float hangover) {
    RunUntilTapsCount();
    SetRunnerPosition(AtHangover(hangover));
    Tap();
  }

  // Taps in the frame whose hangover on the next corner is closest to 0, as a flawless player.
  void PlayPerfectly() {
    backend.SetTapSource([this](Engine::World&) {
      Player* runner = Player::Instance();
      if (!runner || runner->IsDead()) return false;
      if (runner->IsInitialTap()) return true;
      const float v = runner->ActualCurrentSpeed();
      if (runner->TurnedOnCurrentLine || v <= 0) return false;
      const Engine::Vec3 heading = runner->Dir();
      const Engine::Vec3 offset = runner->GetTransform().Position() - NextCorner().GetTransform().Position();
      const float along = offset.x * heading.x + offset.z * heading.z;
      const float step = v * backend.FrameTime();
      return along < TileManager::BaseRoadWidth * 0.5f && std::abs(along) <= std::abs(along + step);
    });
  }

  Engine::Animator& Animator() { return *Runner().PlayerAnimation(); }
  float ModelYaw() { return Animator().Object().GetTransform().Yaw(); }
  int LosingCount() const { return losing; }

  void ListenForLosing() {
    EventManager::Instance()->PlayerLosing.Subscribe(hubKey, [this](const EventArgs::PlayerLosingArgs&) { ++losing; });
  }

 private:
  // The hub goes with the test's world, and its handler with it.
  Engine::HandlerKey hubKey = Engine::HandlerKey::Tagged(this, 0);
  int losing = 0;
};

}  // namespace Testing
