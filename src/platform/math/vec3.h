#pragma once

#include <cmath>

namespace Engine {

// World positions, directions and scales. y is up; the road lies in the x-z plane.
struct Vec3 {
  float x = 0, y = 0, z = 0;

  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float k) const { return {x * k, y * k, z * k}; }
  constexpr Vec3 operator/(float k) const { return {x / k, y / k, z / k}; }
  constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
  constexpr Vec3& operator-=(Vec3 o) { return *this = *this - o; }
  constexpr Vec3& operator*=(float k) { return *this = *this * k; }
  constexpr bool operator==(const Vec3&) const = default;

  // Component-wise product, as scales compose.
  constexpr Vec3 Scaled(Vec3 o) const { return {x * o.x, y * o.y, z * o.z}; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }

  static constexpr Vec3 Zero() { return {0, 0, 0}; }
  static constexpr Vec3 One() { return {1, 1, 1}; }
  static constexpr Vec3 Up() { return {0, 1, 0}; }
  static constexpr Vec3 Down() { return {0, -1, 0}; }
  static constexpr Vec3 Right() { return {1, 0, 0}; }    // +x
  static constexpr Vec3 Forward() { return {0, 0, 1}; }  // +z
};

constexpr Vec3 operator*(float k, Vec3 v) { return v * k; }

inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// Linear RGBA, each channel 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

inline Color Lerp(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// Yaw is measured in degrees about +y; yaw 90 turns local +z onto world +x and local +x onto
// world -z. Quarter turns are exact, so boxes turned by them stay exactly axis-aligned.
inline Vec3 RotateByYaw(Vec3 v, float yawDegrees) {
  float turns = yawDegrees / 90.0f;
  float whole = std::round(turns);
  if (turns == whole) {
    switch (((static_cast<int>(whole) % 4) + 4) % 4) {
      case 0: return v;
      case 1: return {v.z, v.y, -v.x};
      case 2: return {-v.x, v.y, -v.z};
      default: return {-v.z, v.y, v.x};
    }
  }
  double radians = static_cast<double>(yawDegrees) * 3.14159265358979323846 / 180.0;
  float c = static_cast<float>(std::cos(radians)), s = static_cast<float>(std::sin(radians));
  return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}

}  // namespace Engine
