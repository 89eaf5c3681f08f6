#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/vec3.h"
#include "platform/scene/component.h"

namespace Engine {

// How far the shakes move the drawn view at one moment.
struct ShakeOffset {
  Vec3 position;    // world units
  float yaw = 0;    // degrees about +y
  float pitch = 0;  // degrees, downward as Camera::Pitch
};

// Shakes the view of the Camera on its object without moving the object: whatever places the
// camera (a follow, a script) keeps its own path, and the view is drawn from that path plus the
// shakes' offset at the moment drawn. A shake is data, when it started and its four values, so
// nothing runs per frame: the offset is worked out only when a backend draws a frame, which a
// headless run never does. Once every shake has died away the view is the camera's own again,
// exactly.
class CameraShake : public Component {
 public:
  struct Shake {
    float magnitude = 0;
    float roughness = 0;  // jolts a second: the frequency of the noise it follows
    float fadeInTime = 0;
    float fadeOutTime = 0;
    double startTime = 0;  // world time
    std::uint32_t seed = 0;

    double EndTime() const { return startTime + double(fadeInTime) + double(fadeOutTime); }
  };

  // About how far a shake of magnitude 1 moves the view at its height: world units along each
  // axis, and degrees of turn. The turn is what reads on screen, the view being far from what it
  // looks at; the small move keeps the road from seeming to swing on a pin.
  Vec3 PositionInfluence{0.6f, 0.6f, 0.6f};
  float YawInfluence = 5;
  float PitchInfluence = 5;

  // One shake from now: it grows to its magnitude over fadeInTime and dies away over fadeOutTime.
  // Shakes started while others run add to them. Values that are not finite, or a magnitude that
  // is not above zero, shake nothing (with a warning for the former).
  void ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime);

  // The shakes that may still move the view; ended ones are dropped when the next one starts.
  const std::vector<Shake>& Shakes() const { return shakes; }
  // Every shake started on this camera.
  int ShakesStarted() const { return started; }
  bool IsShaking(double time) const;
  // The sum of every shake running at that world time; all zero when none is.
  ShakeOffset OffsetAt(double time) const;

 private:
  std::vector<Shake> shakes;
  int started = 0;
};

}  // namespace Engine
