#pragma once
#include <cmath>

#include "engine/math/Vector3.h"

namespace Engine {

struct Ray {
  Vector3 origin;
  Vector3 direction;  // unit length
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// The points p with Dot(normal, p) + distance = 0; normal is unit length.
struct Plane {
  Vector3 normal = Vector3::Up();
  float distance = 0;

  Plane() = default;
  Plane(Vector3 inNormal, Vector3 inPoint) : normal(inNormal.Normalized()), distance(-Vector3::Dot(normal, inPoint)) {}
  Plane(Vector3 inNormal, float d) : normal(inNormal.Normalized()), distance(d) {}
  static Plane FromPoints(Vector3 a, Vector3 b, Vector3 c) { return {Vector3::Cross(b - a, c - a), a}; }

  float GetDistanceToPoint(Vector3 p) const { return Vector3::Dot(normal, p) + distance; }
  bool GetSide(Vector3 p) const { return GetDistanceToPoint(p) > 0.0f; }
  bool SameSide(Vector3 a, Vector3 b) const { return GetSide(a) == GetSide(b); }
  Vector3 ClosestPointOnPlane(Vector3 p) const { return p - normal * GetDistanceToPoint(p); }
  Plane Flipped() const { return Plane(-normal, -distance); }
  // Distance along the ray to the plane; false when parallel or behind.
  bool Raycast(const Ray& ray, float& enter) const {
    float vd = Vector3::Dot(ray.direction, normal);
    float num = -Vector3::Dot(ray.origin, normal) - distance;
    if (std::fabs(vd) < 1e-8f) {
      enter = 0.0f;
      return false;
    }
    enter = num / vd;
    return enter > 0.0f;
  }
};

}  // namespace Engine
