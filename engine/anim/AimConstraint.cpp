#include "engine/anim/AimConstraint.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

namespace Engine {

void AimConstraint::Apply(float totalWeight) {
  Transform* bone = constrainedObject ? constrainedObject.Get() : &GetTransform();
  Quaternion local = bone->LocalRotation();
  Quaternion base = hasWritten_ && local == written_ ? base_ : local;
  Quaternion parent = bone->Parent() ? bone->Parent()->Rotation() : Quaternion::Identity();
  Quaternion animatedWorld = parent * base;
  Quaternion result = animatedWorld;

  float w = Mathf::Clamp01(totalWeight);
  // At zero weight a bone already in its own pose is left alone: writing it
  // back would only move it by rounding and count as a move, and a ragdoll
  // limb that is moved every frame is woken every frame and never sleeps.
  if (w <= 0 && base == local) {
    base_ = local;
    written_ = local;
    hasWritten_ = true;
    return;
  }
  Transform* target = sourceObject.Get();
  Vector3 dir = target ? target->Position() - bone->Position() : Vector3{};
  if (w > 0 && dir.SqrMagnitude() > 1e-12f) {
    // The rotation that maps the bone's aim/up frame onto the direction.
    Quaternion aim = Quaternion::LookRotation(dir, worldUp) * Quaternion::Inverse(Quaternion::LookRotation(aimAxis, upAxis));
    result = Quaternion::Slerp(animatedWorld, aim, w);
  }
  bone->SetRotation(result);
  base_ = base;
  written_ = bone->LocalRotation();
  hasWritten_ = true;
}

void AimConstraint::VisitFields(FieldVisitor& v) {
  v.Field("constrainedObject", constrainedObject);
  v.Field("sourceObject", sourceObject);
  v.Field("weight", weight);
  v.Field("aimAxis", aimAxis);
  v.Field("upAxis", upAxis);
  v.Field("worldUp", worldUp);
}

}  // namespace Engine
