#pragma once
// ConeTwistJoint: a ball joint whose twist axis is `axis` (local to this
// object). The axis swings up to ±swingSpan1 degrees about one axis square
// to it and ±swingSpan2 (at most 89) about the other, and twists within
// ±twistSpan degrees, all from the pose the joint was made in (shoulders,
// hips, necks of a ragdoll). The swing limits are per axis, so the allowed
// region is a square of angles rather than a round cone: a diagonal swing
// reaches further than either span.
#include "engine/physics/Joint.h"

namespace Engine {

class ConeTwistJoint : public Joint {
 public:
  Vector3 axis = Vector3::Right();
  float swingSpan1 = 45.0f;
  float swingSpan2 = 45.0f;
  float twistSpan = 30.0f;

  void VisitFields(FieldVisitor& v) override;

 protected:
  std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                      const btTransform& frameB) override;
  Vector3 FrameAxis() const override { return axis; }
};

}  // namespace Engine
