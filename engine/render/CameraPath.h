#pragma once
// CameraPath: the track of a tracked dolly. Waypoints are in the path
// object's local space; positions along the path are in path units: waypoint
// k sits at k, fractions lie on the straight segment between two waypoints.
// An open path clamps to [0, count - 1]; a looped one wraps over [0, count),
// the last segment joining the last waypoint back to the first.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace Engine {

class CameraPath : public Component {
 public:
  std::vector<Vector3> waypoints;
  bool looped = false;

  // The position in path units after clamping (open) or wrapping (looped).
  float Normalize(float pathPosition) const;
  // World position at `pathPosition`; the object's own position without waypoints.
  Vector3 EvaluatePosition(float pathPosition) const;

  void VisitFields(FieldVisitor& v) override;
};

}  // namespace Engine
