#pragma once
// ConeTwistJoint: a ball joint whose twist axis is `axis` (local to this
// object). The axis swings within a cone of swingSpan1 / swingSpan2 degrees
// and twists within ±twistSpan degrees of the pose the joint was made in
// (shoulders, hips, necks of a ragdoll).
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
