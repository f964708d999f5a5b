/*
 * Moves an object towards its target by at most speed times the fixed step in each physics step,
 * landing exactly on the target.
 */
#include "engine/physics/KinematicWalker.h"

#include "engine/assets/FieldErrorSink.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Engine {

bool KinematicWalker::Arrived() const { return (GetTransform().Position() - target).SqrMagnitude() < 1e-10f; }

void KinematicWalker::OnPhysicsStep() {
  Transform& t = GetTransform();
  Vector3 to = target - t.Position();
  float step = speed * Time::FixedDeltaTime();
  float left = to.Magnitude();
  if (left == 0.0f) return;
  // At 2 m/s and a 0.02 s step it covers 0.04 m, so with 0.03 m left it lands instead of
  // overshooting.
  t.SetPosition(left <= step ? target : t.Position() + to * (step / left));
}

void KinematicWalker::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("target", target);
  v.Field("speed", speed);
  if (speed < 0) ReportFieldError(v, "speed", "a walker's speed cannot be negative (m/s)");
}

}  // namespace Engine
