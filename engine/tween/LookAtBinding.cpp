/*
 * Turns a target point into an Euler change for EulerBinding, which reads and writes the rotation
 * through the two callables built here.
 */
#include "engine/tween/LookAtBinding.h"

namespace Engine {

// The base is constructed before transform_, so each lambda holds its own Ref instead of using the
// member.
LookAtBinding::LookAtBinding(Transform& t, AxisConstraint axis)
    : EulerBinding([ref = Ref<Transform>(&t)] { return ref ? ref->Rotation() : Quaternion::Identity(); },
                   [ref = Ref<Transform>(&t)](Quaternion q) {
                     if (ref) ref->SetRotation(q);
                   },
                   RotateMode::Fast),
      transform_(&t),
      axis_(axis) {}

void LookAtBinding::MakeChange(const float* point, const float* start, float* change) {
  Transform* t = transform_.Get();
  Vector3 dir = t ? Vector3{point[0], point[1], point[2]} - t->Position() : Vector3::Zero();
  if (axis_ == AxisConstraint::X) dir.x = 0;
  if (axis_ == AxisConstraint::Y) dir.y = 0;
  if (axis_ == AxisConstraint::Z) dir.z = 0;
  // A zero direction gives the identity rotation.
  Vector3 end = Quaternion::LookRotation(dir, Vector3::Up()).EulerAngles();
  float e[3] = {end.x, end.y, end.z};
  // Fast mode wraps each angle: from 350 to 10 the change is 20, not -340.
  EulerChange(e, start, change);
}

}  // namespace Engine
