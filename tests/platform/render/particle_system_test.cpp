/*
 * Steps an emitter through whole frames and reads back its live particles, to check how they are
 * born, move, fade and die. The fixture adds the emitter with the Puff settings before a test body
 * starts, so tests that need others change Settings before their first frame. Sixty frames make
 * one second, which turns the frame counts into expected particle numbers.
 */
#include <gtest/gtest.h>

#include "platform/render/particle_system.h"
#include "platform/scene/scene_object.h"
#include "support/world_fixture.h"

namespace {

using Engine::ParticleSystem;
using Engine::Vec3;

// Rises two units a second for half a second, shrinking and fading from orange to clear.
constexpr Engine::ParticleSettings Puff{.EmissionRate = 20,
                                        .Lifetime = 0.5f,
                                        .StartSize = 1,
                                        .EndSize = 0,
                                        .StartColor = {1, 0.5f, 0, 1},
                                        .EndColor = {1, 1, 1, 0},
                                        .Velocity = {0, 2, 0},
                                        .MaxParticles = 100};

class ParticleSystemTest : public Testing::WorldTest {
 protected:
  // Must stay declared before emitter: members are initialised in declaration order, and emitter
  // is added to this object.
  Engine::SceneObject& emitterObject = world.CreateObject("Emitter");
  ParticleSystem& emitter = emitterObject.AddComponent<ParticleSystem>(Puff);
};

TEST_F(ParticleSystemTest, EmitsAtItsRateLivesItsTimeAndFadesFromStartToEnd) {
  // Emission is the component's state at the moment it was shown.
  RunFrames(60);  // one second: the first 0.5 s of particles have died, 0.5 s of them live
  // Twenty a second over a life of half a second leaves 10 alive; the tolerance allows one birth
  // or death falling on a frame's edge.
  EXPECT_NEAR(double(emitter.Particles().size()), 10, 1);
  for (const ParticleSystem::Particle& p : emitter.Particles()) {
    EXPECT_LT(p.age, 0.5f);
    EXPECT_NEAR(p.position.y, 2 * p.age, 1e-4f) << "rises at its birth velocity";
    // The share of its life a particle has used. At age 0.25 it is 0.5, giving size 0.5, green
    // 0.75 and alpha 0.5.
    const float t = p.age / 0.5f;
    EXPECT_NEAR(emitter.SizeOf(p), 1 - t, 1e-4f);
    EXPECT_NEAR(emitter.ColorOf(p).g, 0.5f + 0.5f * t, 1e-4f);
    EXPECT_NEAR(emitter.ColorOf(p).a, 1 - t, 1e-4f);
  }

  emitter.Stop();
  EXPECT_FALSE(emitter.IsPlaying());
  // Fifteen frames are 0.25 s, so the youngest particles are only halfway through their lives; the
  // 20 after them bring it to about 0.58 s, past the end of the last.
  RunFrames(15);
  EXPECT_FALSE(emitter.Particles().empty()) << "stopping lets what lives live out its time";
  RunFrames(20);
  EXPECT_TRUE(emitter.Particles().empty());
  emitter.Play();
  // Six frames are 0.1 s, which at 20 a second gives two particles.
  RunFrames(6);
  EXPECT_NEAR(double(emitter.Particles().size()), 2, 1);
}

TEST_F(ParticleSystemTest, ParticlesStayInTheWorldWhereTheMovingEmitterLeftThem) {
  emitter.Settings.EmissionRate = 0;
  emitter.Settings.EmissionPerUnit = 4;
  // Without velocity a particle stays where it was born, so the positions read below are birth
  // places.
  emitter.Settings.Velocity = {};
  RunFrames(10);
  EXPECT_TRUE(emitter.Particles().empty()) << "a still emitter leaves no trail";

  for (int i = 1; i <= 12; ++i) {
    // A quarter unit a frame at four per unit is one particle a frame. The 12 frames last 0.2 s,
    // less than a lifetime, so none has died when they are counted.
    emitterObject.GetTransform().SetPosition({0.25f * float(i), 0, 0});
    world.Frame(Testing::FrameTime);
  }
  // Three units at four per unit; they lie spread along the way, not on the emitter.
  ASSERT_NEAR(double(emitter.Particles().size()), 12, 1);
  float least = 100, most = -100;
  for (const ParticleSystem::Particle& p : emitter.Particles()) {
    least = std::min(least, p.position.x);
    most = std::max(most, p.position.x);
  }
  EXPECT_LT(least, 0.5f);
  EXPECT_NEAR(most, 3, 1e-4f);
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameSprayAndHidingClearsIt) {
  emitter.Settings.VelocitySpread = {1, 1, 1};
  auto& twinObject = world.CreateObject("Twin");
  auto& twin = twinObject.AddComponent<ParticleSystem>(Engine::ParticleSettings{
      .EmissionRate = 20, .Lifetime = 0.5f, .Velocity = {0, 2, 0}, .VelocitySpread = {1, 1, 1}});
  // Both are seeded before the first frame, so their random draws match from the first particle
  // on.
  emitter.SetSeed(5);
  twin.SetSeed(5);
  RunFrames(20);
  ASSERT_EQ(emitter.Particles().size(), twin.Particles().size());
  bool spread = false;
  for (std::size_t i = 0; i < twin.Particles().size(); ++i) {
    EXPECT_EQ(emitter.Particles()[i].velocity, twin.Particles()[i].velocity);
    // The base velocity has no x, so a nonzero x comes from the spread; without this check two
    // sprays with no spread at all would pass as equal.
    spread = spread || emitter.Particles()[i].velocity.x != 0;
  }
  EXPECT_TRUE(spread);

  emitterObject.SetActive(false);
  EXPECT_TRUE(emitter.Particles().empty());
  EXPECT_EQ(world.System<Engine::ParticleSimulation>().Systems().size(), 1u) << "only the twin steps";
}

TEST_F(ParticleSystemTest, SettingsGivenWhenAddedAreInPlaceWhenTheEmitterIsFirstShown) {
  auto& waiting = world.CreateObject("Waiting").AddComponent<ParticleSystem>(
      Engine::ParticleSettings{.EmissionRate = 20, .PlayOnEnable = false});
  RunFrames(10);
  EXPECT_FALSE(waiting.IsPlaying());
  EXPECT_TRUE(waiting.Particles().empty());
  waiting.Play();
  RunFrames(6);
  EXPECT_NEAR(double(waiting.Particles().size()), 2, 1);
}

}  // namespace
