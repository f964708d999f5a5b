/*
 * Works out a virtual camera's pose and writes it to its own transform, which also carries the
 * state between frames, since damping starts from the position found there. Enabling requests a
 * snap and registers with the director; disabling unregisters.
 */
#include "engine/render/VirtualCamera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/CameraDirector.h"
#include "engine/render/CameraPath.h"

namespace Engine {

CameraState VirtualCamera::UpdateState(float dt) {
  Transform& t = GetTransform();
  Vector3 pos = t.Position();
  if (CameraPath* p = path.Get()) {
    pos = p->EvaluatePosition(pathPosition);
  } else if (Transform* target = follow.Get()) {
    Vector3 goal = target->Position() + followOffset;
    if (snapNext_ || followDamping <= 0.0f) {
      pos = goal;
    } else {
      // Exponential approach: the gap shrinks to 1 % after followDamping seconds,
      // whatever the frame rate.
      float keep = std::exp(-std::log(100.0f) * dt / followDamping);
      pos = goal + (pos - goal) * keep;
    }
  }
  // Cleared whichever branch ran, so a follow target assigned later is approached with damping.
  snapNext_ = false;
  Quaternion rot = t.Rotation();
  if (Transform* target = lookAt.Get()) {
    Vector3 dir = target->Position() - pos;
    // A direction this short gives no usable heading, so the current rotation stays.
    if (dir.SqrMagnitude() > 1e-12f) rot = Quaternion::LookRotation(dir);
  }
  t.SetPositionAndRotation(pos, rot);
  return CameraState{pos, rot, fieldOfView};
}

CameraState VirtualCamera::State() const {
  const Transform& t = GetTransform();
  return CameraState{t.Position(), t.Rotation(), fieldOfView};
}

void VirtualCamera::OnEnabled() {
  snapNext_ = true;
  enableStamp_ = CameraDirector::Of(Runtime::Current()).Register(*this);
}

void VirtualCamera::OnDisabled() {
  enableStamp_ = 0;
  if (Runtime* rt = Runtime::TryCurrent()) CameraDirector::Of(*rt).Unregister(*this);
}

void VirtualCamera::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("priority", priority);
  v.Field("fieldOfView", fieldOfView);
  v.Field("follow", follow);
  v.Field("followOffset", followOffset);
  v.Field("followDamping", followDamping);
  v.Field("lookAt", lookAt);
  v.Field("path", path);
  v.Field("pathPosition", pathPosition);
}

}  // namespace Engine
