#include "platform/render/camera_shake.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log.h"
#include "platform/scene/world.h"

namespace Engine {

namespace {

constexpr double HalfPi = 1.57079632679489661923;

// A slope between -1 and 1 for each whole step of the noise, the same for the same seed: the
// shake draws nothing from the game's random numbers, so it can never change how a run plays.
float Slope(std::uint32_t seed, std::int64_t step) {
  auto h = static_cast<std::uint32_t>(static_cast<std::uint64_t>(step) * 0x9E3779B1u) ^ (seed * 0x85EBCA77u);
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xFFFFFFu) / float(0xFFFFFF) * 2.0f - 1.0f;
}

// Smooth noise through zero at every whole x, roughly within -1..1 (gradient noise): a shake that
// wanders rather than jitters, whatever the frame rate.
float Noise(std::uint32_t seed, double x) {
  const double floor = std::floor(x);
  const auto step = static_cast<std::int64_t>(floor);
  const auto t = static_cast<float>(x - floor);
  const float from = Slope(seed, step) * t, to = Slope(seed, step + 1) * (t - 1);
  const float blend = t * t * t * (t * (t * 6 - 15) + 10);
  return 2 * (from + (to - from) * blend);
}

// From 0 to 1 over the fade-in, quick at first; back to 0 over the fade-out, softly at the end so
// the view settles rather than stops.
float Envelope(const CameraShake::Shake& shake, double since) {
  if (since < double(shake.fadeInTime)) return static_cast<float>(std::sin(HalfPi * since / double(shake.fadeInTime)));
  const double left = 1 - (since - double(shake.fadeInTime)) / double(shake.fadeOutTime);
  return left > 0 ? static_cast<float>(left * left) : 0.0f;
}

bool Finite(float value) { return std::isfinite(value); }

}  // namespace

void CameraShake::ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime) {
  if (!Finite(magnitude) || !Finite(roughness) || !Finite(fadeInTime) || !Finite(fadeOutTime)) {
    Log::Warning("A camera shake of magnitude " + std::to_string(magnitude) + ", roughness " +
                 std::to_string(roughness) + ", fades " + std::to_string(fadeInTime) + " and " +
                 std::to_string(fadeOutTime) + " s was not started: every value must be a number");
    return;
  }
  if (magnitude <= 0) return;
  const double now = GetWorld().Time();
  std::erase_if(shakes, [now](const Shake& shake) { return shake.EndTime() <= now; });
  ++started;
  shakes.push_back(Shake{magnitude, std::max(roughness, 0.0f), std::max(fadeInTime, 0.0f),
                         std::max(fadeOutTime, 0.0f), now, static_cast<std::uint32_t>(started) * 8});
}

bool CameraShake::IsShaking(double time) const {
  return std::any_of(shakes.begin(), shakes.end(),
                     [time](const Shake& shake) { return time >= shake.startTime && time < shake.EndTime(); });
}

ShakeOffset CameraShake::OffsetAt(double time) const {
  ShakeOffset offset;
  for (const Shake& shake : shakes) {
    if (time < shake.startTime || time >= shake.EndTime()) continue;
    const double since = time - shake.startTime;
    const float strength = shake.magnitude * Envelope(shake, since);
    const double x = since * double(shake.roughness);
    // Each axis follows noise of its own, so the view wanders rather than sliding along a line.
    offset.position += Vec3{Noise(shake.seed, x) * PositionInfluence.x, Noise(shake.seed + 1, x) * PositionInfluence.y,
                            Noise(shake.seed + 2, x) * PositionInfluence.z} *
                       strength;
    offset.yaw += Noise(shake.seed + 3, x) * YawInfluence * strength;
    offset.pitch += Noise(shake.seed + 4, x) * PitchInfluence * strength;
  }
  return offset;
}

}  // namespace Engine
