/*
 * Four-component counterpart of Vector3 with the same by-value arithmetic, where Magnitude goes
 * through Dot and Lerp clamps t to 0..1 before blending.
 */
#pragma once
#include <cmath>

#include "engine/math/Vector3.h"

namespace Engine {

struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;

  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr Vector4(Vector3 v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}

  constexpr Vector4 operator+(Vector4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
  constexpr Vector4 operator-(Vector4 o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
  constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
  constexpr Vector4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
  constexpr bool operator==(const Vector4&) const = default;
  // Drops w without dividing by it, so a homogeneous point has to be divided by w beforehand.
  constexpr explicit operator Vector3() const { return {x, y, z}; }

  static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  // w counts toward the length: (0, 3, 0, 4) has magnitude 5.
  float Magnitude() const { return std::sqrt(Dot(*this, *this)); }
  static Vector4 Lerp(Vector4 a, Vector4 b, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return a + (b - a) * t;
  }
};

}  // namespace Engine
