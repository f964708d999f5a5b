#include "engine/physics/RigidbodyTweens.h"

#include "engine/core/Transform.h"

namespace Engine {

Tween RotateTo(Rigidbody& body, Vector3 endEuler, float duration, RotateMode mode) {
  Ref<Rigidbody> ref(&body);
  // The transform, not the simulated pose, is read: after a physics step the
  // two agree, and a rotation set by code since then is only in the transform.
  return Tweens()
      .Rotation([ref] { return ref ? ref->GetTransform().Rotation() : Quaternion::Identity(); },
                [ref](Quaternion q) {
                  if (ref) ref->GetTransform().SetRotation(q);
                },
                endEuler, duration, mode)
      .BoundTo(body);
}

}  // namespace Engine
