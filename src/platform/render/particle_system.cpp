#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace Engine {

float ParticleSystem::SizeOf(const Particle& p) const {
  const float t = Settings.Lifetime > 0 ? std::clamp(p.age / Settings.Lifetime, 0.0f, 1.0f) : 1.0f;
  return std::max(Lerp(Settings.StartSize, Settings.EndSize, t), 0.0f);
}

Color ParticleSystem::ColorOf(const Particle& p) const {
  const float t = Settings.Lifetime > 0 ? std::clamp(p.age / Settings.Lifetime, 0.0f, 1.0f) : 1.0f;
  const Color& from = Settings.StartColor;
  const Color& to = Settings.EndColor;
  return {Lerp(from.r, to.r, t), Lerp(from.g, to.g, t), Lerp(from.b, to.b, t), Lerp(from.a, to.a, t)};
}

float ParticleSystem::Spread() {
  // xorshift32: cheap, and the same sequence on every platform.
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return float(state >> 8) / float(1u << 23) - 1.0f;
}

void ParticleSystem::Emit(Vec3 at, float age) {
  if (int(particles.size()) >= Settings.MaxParticles) return;
  const Vec3& spread = Settings.VelocitySpread;
  const Vec3 velocity = Settings.Velocity + Vec3{spread.x * Spread(), spread.y * Spread(), spread.z * Spread()};
  particles.push_back({at + velocity * age, velocity, age});
}

void ParticleSystem::Simulate(float dt) {
  if (!(dt > 0)) return;
  for (Particle& p : particles) {
    p.age += dt;
    p.position += p.velocity * dt;
  }
  // Order does not matter to the drawing, so the dead are swapped out.
  for (std::size_t i = 0; i < particles.size();) {
    if (particles[i].age >= Settings.Lifetime) {
      particles[i] = particles.back();
      particles.pop_back();
    } else {
      ++i;
    }
  }

  const Vec3 here = GetTransform().Position();
  const Vec3 from = placed ? lastPosition : here;
  lastPosition = here;
  placed = true;
  if (!playing) {
    owed = 0;
    return;
  }
  const float moved = (here - from).Length();
  owed += std::max(Settings.EmissionRate, 0.0f) * dt +
          (std::isfinite(moved) ? std::max(Settings.EmissionPerUnit, 0.0f) * moved : 0);
  const int due = static_cast<int>(std::min(owed, float(Settings.MaxParticles)));
  owed -= float(due);
  // Spread over the step, each as old as the time since its moment, so a trail has no gaps.
  for (int k = 0; k < due; ++k) {
    const float share = float(k + 1) / float(due);
    Emit(from + (here - from) * share, dt * (1 - share));
  }
}

void ParticleSystem::OnEnable() {
  // The whole budget at once, so emitting never allocates in a frame.
  const std::size_t budget = std::size_t(std::max(Settings.MaxParticles, 0));
  if (particles.capacity() < budget) particles.reserve(budget);
  placed = false;
  owed = 0;
  if (Settings.PlayOnEnable) playing = true;
  GetWorld().System<ParticleSimulation>().Add(*this);
}

// A hidden emitter shows nothing, so its particles go with it.
void ParticleSystem::OnDisable() {
  particles.clear();
  playing = false;
  GetWorld().System<ParticleSimulation>().Remove(*this);
}

void ParticleSimulation::Remove(ParticleSystem& system) {
  for (auto& entry : systems)
    if (entry == &system) {
      entry = systems.back();
      systems.pop_back();
      return;
    }
}

void ParticleSimulation::Step(FramePhase phase, float dt) {
  if (phase != FramePhase::Effects) return;
  for (ParticleSystem* system : systems) system->Simulate(dt);
}

}  // namespace Engine
