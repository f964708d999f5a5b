#pragma once
// HingeJoint: turns about `axis` (local to this object) through the anchor;
// with useLimits the angle stays within [minAngle, maxAngle] degrees of the
// pose the joint was made in.
#include "engine/physics/Joint.h"

namespace Engine {

class HingeJoint : public Joint {
 public:
  Vector3 axis = Vector3::Right();
  bool useLimits = false;
  float minAngle = -45.0f;
  float maxAngle = 45.0f;

  // The current hinge angle in degrees (0 when not active).
  float Angle() const;

  void VisitFields(FieldVisitor& v) override;

 protected:
  std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                      const btTransform& frameB) override;
  Vector3 FrameAxis() const override { return axis; }
};

}  // namespace Engine
