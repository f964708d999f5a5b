/*
 * Makes tweens that drive a transform, each tied to it with BoundTo so that the object written to
 * is also the one KillTarget matches. The move, scale and rotate tweens read and write through
 * lambdas that hold a Ref by value, because they run long after these functions return. Once the
 * Ref tests empty, the getter answers with a neutral value and the setter does nothing. The
 * look-at, blend and path tweens instead hand Custom a binding of their own and the end packed as
 * floats.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/tween/BlendMoveBinding.h"
#include "engine/tween/LookAtBinding.h"
#include "engine/tween/PathBinding.h"

namespace Engine {

Tween MoveTo(Transform& t, Vector3 end, float duration) {
  Ref<Transform> ref(&t);
  return Tweens()
      .Vec3([ref] { return ref ? ref->Position() : Vector3::Zero(); },
            [ref](Vector3 v) {
              if (ref) ref->SetPosition(v);
            },
            end, duration)
      .BoundTo(t);
}

Tween LocalMoveTo(Transform& t, Vector3 end, float duration) {
  Ref<Transform> ref(&t);
  return Tweens()
      .Vec3([ref] { return ref ? ref->LocalPosition() : Vector3::Zero(); },
            [ref](Vector3 v) {
              if (ref) ref->SetLocalPosition(v);
            },
            end, duration)
      .BoundTo(t);
}

Tween ScaleTo(Transform& t, Vector3 end, float duration) {
  Ref<Transform> ref(&t);
  return Tweens()
      .Vec3([ref] { return ref ? ref->LocalScale() : Vector3::One(); },
            [ref](Vector3 v) {
              if (ref) ref->SetLocalScale(v);
            },
            end, duration)
      .BoundTo(t);
}

// The same factor goes to the three axes: 2 becomes {2, 2, 2}.
Tween ScaleTo(Transform& t, float end, float duration) { return ScaleTo(t, Vector3{end, end, end}, duration); }

Tween RotateTo(Transform& t, Vector3 endEuler, float duration, RotateMode mode) {
  Ref<Transform> ref(&t);
  return Tweens()
      .Rotation([ref] { return ref ? ref->Rotation() : Quaternion::Identity(); },
                [ref](Quaternion q) {
                  if (ref) ref->SetRotation(q);
                },
                endEuler, duration, mode)
      .BoundTo(t);
}

Tween LocalRotateTo(Transform& t, Vector3 endEuler, float duration, RotateMode mode) {
  Ref<Transform> ref(&t);
  return Tweens()
      .Rotation([ref] { return ref ? ref->LocalRotation() : Quaternion::Identity(); },
                [ref](Quaternion q) {
                  if (ref) ref->SetLocalRotation(q);
                },
                endEuler, duration, mode)
      .BoundTo(t);
}

Tween TurnToward(Transform& t, Vector3 point, float duration, AxisConstraint axis) {
  // The end is the point itself, not an angle. Its three floats are what let Retarget(Vector3)
  // replace it later.
  float end[3] = {point.x, point.y, point.z};
  return Tweens().Custom(std::make_unique<LookAtBinding>(t, axis), end, duration).BoundTo(t);
}

Tween BlendMoveBy(Transform& t, Vector3 offset, float duration) {
  float end[3] = {offset.x, offset.y, offset.z};
  return Tweens().Custom(std::make_unique<BlendMoveBinding>(t), end, duration).BoundTo(t);
}

Tween FollowPath(Transform& t, std::vector<Vector3> points, float duration, PathOptions options) {
  // The points travel inside the binding. The tween carries one float with a requested end of 1,
  // however many points there are.
  float end[1] = {1.0f};
  return Tweens().Custom(std::make_unique<PathBinding>(t, std::move(points), options), end, duration).BoundTo(t);
}

}  // namespace Engine
