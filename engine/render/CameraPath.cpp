/*
 * Maps a position in path units to a world point: Normalize brings it into range, then
 * EvaluatePosition blends the two waypoints around it and applies the object's transform.
 */
#include "engine/render/CameraPath.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace Engine {

float CameraPath::Normalize(float pathPosition) const {
  if (waypoints.empty() || !std::isfinite(pathPosition)) return 0.0f;
  float count = static_cast<float>(waypoints.size());
  if (looped) {
    float wrapped = Mathf::Repeat(pathPosition, count);
    // Zero keeps the result below count, so its floor is a valid waypoint index.
    return wrapped >= count ? 0.0f : wrapped;  // Repeat may round up to the length itself
  }
  return Mathf::Clamp(pathPosition, 0.0f, count - 1.0f);
}

Vector3 CameraPath::EvaluatePosition(float pathPosition) const {
  const Transform& t = GetTransform();
  if (waypoints.empty()) return t.Position();
  float p = Normalize(pathPosition);
  size_t n = waypoints.size();
  size_t a = static_cast<size_t>(std::floor(p));
  if (a >= n) a = n - 1;
  float f = p - static_cast<float>(a);
  // With 4 waypoints, looped 3.25 blends waypoint 3 towards 0 by 0.25; open 3.0 uses waypoint 3
  // for both ends.
  size_t b = looped ? (a + 1) % n : (a + 1 < n ? a + 1 : a);
  return t.TransformPoint(Vector3::LerpUnclamped(waypoints[a], waypoints[b], f));
}

void CameraPath::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("waypoints", waypoints);
  v.Field("looped", looped);
}

}  // namespace Engine
