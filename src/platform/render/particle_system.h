#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/vec3.h"
#include "platform/scene/component.h"
#include "platform/scene/world_system.h"

namespace Engine {

class World;

// How an emitter sprays; whatever a designated initialiser leaves out keeps its default.
struct ParticleSettings {
  float EmissionRate = 10;  // particles per second while playing
  // Particles per unit of distance the emitter covers while playing: a trail only while it moves.
  float EmissionPerUnit = 0;
  float Lifetime = 1;  // seconds
  float StartSize = 0.3f, EndSize = 0;  // world units across
  Color StartColor{1, 1, 1, 1};
  Color EndColor{1, 1, 1, 0};
  Vec3 Velocity{};        // world units per second at birth
  Vec3 VelocitySpread{};  // each axis of the birth velocity varies by up to this either way
  int MaxParticles = 64;  // the oldest live on, the newest are not born, once this many live
  bool PlayOnEnable = true;
};

// A spray of small world-space dots from its object: each lives Lifetime seconds, moving at the
// velocity it was born with, while its size and colour go from the start values to the end ones.
// Once emitted a particle no longer follows the object, so a moving emitter leaves a trail. Like
// Renderer it is data: the simulation steps in the world's frame, the same with or without a
// window, and a backend only draws what is there.
class ParticleSystem : public Component {
 public:
  struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0;
  };

  // Given when the component is added, the settings are in place before it is first shown.
  explicit ParticleSystem(const ParticleSettings& settings = {}) : Settings(settings) {}

  // Read at every step, so a change counts from the next one; the memory for MaxParticles is
  // set aside each time the emitter is shown.
  ParticleSettings Settings;

  // Starts emitting; what is alive stays alive.
  void Play() { playing = true; }
  // Stops emitting; what is alive lives out its time.
  void Stop() { playing = false; }
  bool IsPlaying() const { return playing; }
  // Removes every live particle.
  void Clear() { particles.clear(); }
  // Makes the spread repeatable per emitter, apart from the game's shared random stream.
  void SetSeed(std::uint32_t seed) { state = seed ? seed : 1; }

  const std::vector<Particle>& Particles() const { return particles; }
  float SizeOf(const Particle& p) const;
  Color ColorOf(const Particle& p) const;

  // One step of dt seconds: age and move what lives, drop what is done, emit what is due.
  void Simulate(float dt);

  void OnEnable() override;
  void OnDisable() override;

 private:
  float Spread();
  void Emit(Vec3 at, float age);

  std::vector<Particle> particles;
  bool playing = false;
  bool placed = false;
  Vec3 lastPosition{};
  float owed = 0;  // fractions of a particle carried to the next step
  std::uint32_t state = 0x9E3779B9u;
};

// Steps every shown particle system once a frame, after the late updates, so particles are born
// where their emitters ended the frame.
class ParticleSimulation : public WorldSystem {
 public:
  explicit ParticleSimulation(World& /*world*/) {}

  const std::vector<ParticleSystem*>& Systems() const { return systems; }
  void Add(ParticleSystem& system) { systems.push_back(&system); }
  void Remove(ParticleSystem& system);

  void Step(FramePhase phase, float dt) override;

 private:
  std::vector<ParticleSystem*> systems;
};

}  // namespace Engine
