#pragma once
// Transform shortcuts: tweens whose target is the transform, so KillTarget
// on the transform stops them and they die silently with it. Positions in
// world units, angles in degrees, durations in seconds (or units / degrees
// per second with BySpeed()).
#include <vector>

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace Engine {

// Which component of the look direction a look-at tween drops: Y keeps the
// look level, so only the yaw changes.
enum class AxisConstraint : uint8_t { None, X, Y, Z };

struct PathOptions {
  bool closed = false;      // return to the start point
  bool orient = false;      // face along the direction of travel
  bool local = false;       // points are local positions (under the parent)
  int samplesPerSegment = 16;
};

Tween MoveTo(Transform& t, Vector3 end, float duration);
Tween LocalMoveTo(Transform& t, Vector3 end, float duration);
Tween ScaleTo(Transform& t, Vector3 end, float duration);
Tween ScaleTo(Transform& t, float end, float duration);
// Rotation on Euler angles: start = the angles as read (0..360), end as given;
// Fast wraps each component of the change into [-180, 180].
Tween RotateTo(Transform& t, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotateTo(Transform& t, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
// Turns the world rotation toward `point` (engine-rules §2.28): at startup the
// direction point - position loses its constrained component, the end is its
// look rotation with world up (identity for a zero direction), Fast mode.
// Retarget(Vector3) takes a new point.
Tween TurnToward(Transform& t, Vector3 point, float duration, AxisConstraint axis = AxisConstraint::None);
// Moves by `offset` (world) by adding each update's share to the position, so
// several blended moves add up; a kill keeps the offset reached.
Tween BlendMoveBy(Transform& t, Vector3 offset, float duration);
// Moves along a Catmull-Rom curve from the position at startup through
// `points`, at an even speed along its length (BySpeed: units per second).
Tween FollowPath(Transform& t, std::vector<Vector3> points, float duration, PathOptions options = {});

}  // namespace Engine
