/*
 * Keeps an axis-aligned 3D box as centre and half-size and answers point and overlap queries by
 * converting to min and max corners. Growing by a point or another box also goes through the
 * corners, and SetMinMax turns them back into the stored form. Faces count as part of the box in
 * both tests.
 */
#pragma once
#include "engine/math/Vector3.h"

namespace Engine {

// Axis-aligned box given by centre and half-size.
struct Bounds {
  Vector3 center;
  Vector3 extents;

  constexpr Bounds() = default;
  // The second argument is the full size, so a size of 4 is stored as an extent of 2.
  constexpr Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}

  constexpr Vector3 Size() const { return extents * 2.0f; }
  constexpr Vector3 Min() const { return center - extents; }
  constexpr Vector3 Max() const { return center + extents; }
  void SetMinMax(Vector3 mn, Vector3 mx) {
    extents = (mx - mn) * 0.5f;
    center = mn + extents;
  }
  void Encapsulate(Vector3 p) { SetMinMax(Vector3::Min(Min(), p), Vector3::Max(Max(), p)); }
  void Encapsulate(const Bounds& b) {
    // Two opposite corners are enough because both boxes share the same axes.
    Encapsulate(b.Min());
    Encapsulate(b.Max());
  }
  // The amount is added to the full size: 2 moves each face out by 1.
  void Expand(float amount) { extents += Vector3::One() * (amount * 0.5f); }
  bool Contains(Vector3 p) const {
    Vector3 mn = Min(), mx = Max();
    return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
  }
  bool Intersects(const Bounds& b) const {
    Vector3 a0 = Min(), a1 = Max(), b0 = b.Min(), b1 = b.Max();
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
  }
  // Clamps the point per axis, so a point already inside comes back unchanged.
  Vector3 ClosestPoint(Vector3 p) const { return Vector3::Max(Min(), Vector3::Min(Max(), p)); }
  constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace Engine
