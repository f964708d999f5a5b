#pragma once
// Tween shortcuts on a rigid body: the body is the target, so KillTarget on
// the body stops them and they die silently with it. Angles in degrees,
// durations in seconds (or degrees per second with BySpeed()).
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"

namespace Engine {

// Turns the body on Euler angles (engine-rules §2.26-2.27): the start is the
// body's rotation as read at startup (0..360), Fast wraps each component of
// the change into [-180, 180]. Each write hands the rotation to the
// simulation through the body's transform, so a dynamic body is turned in
// place at the next physics step and keeps its velocities, and a kinematic
// one follows. Run it in the fixed pass to turn the body once per step.
Tween RotateTo(Rigidbody& body, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);

}  // namespace Engine
