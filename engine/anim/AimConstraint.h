#pragma once
// AimConstraint: turns a bone so that its aim axis (local, +Z by default)
// points at a target transform, keeping its up axis as close to world up as
// it can. Applied by the RigBuilder whose layer holds the rig this
// constraint belongs to, blended with weight = rig weight x constraint weight
// from the animated pose (weight 0 leaves the animated pose untouched).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

class AimConstraint : public Component {
 public:
  Ref<Transform> constrainedObject;  // the bone; this object's transform when null
  Ref<Transform> sourceObject;       // the aim target
  float weight = 1.0f;
  Vector3 aimAxis = Vector3::Forward();
  Vector3 upAxis = Vector3::Up();
  Vector3 worldUp = Vector3::Up();

  // Poses the bone for a total weight (the rig builder calls it).
  void Apply(float totalWeight);

  void VisitFields(FieldVisitor& v) override;

 private:
  // The pose the constraint wrote last and the animated pose it started
  // from: when nothing else moved the bone since, the blend starts from that
  // animated pose again instead of from its own result.
  Quaternion written_;
  Quaternion base_;
  bool hasWritten_ = false;
};

}  // namespace Engine
