#include "engine/physics/ConeTwistJoint.h"

#include <algorithm>

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include "engine/assets/FieldErrorSink.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BulletConvert.h"

namespace Engine {

void ConeTwistJoint::VisitFields(FieldVisitor& v) {
  Joint::VisitFields(v);
  v.Field("axis", axis);
  v.Field("swingSpan1", swingSpan1);
  v.Field("swingSpan2", swingSpan2);
  v.Field("twistSpan", twistSpan);
  if (axis.SqrMagnitude() < 1e-12f) ReportFieldError(v, "axis", "a cone-twist joint needs a non-zero axis");
  for (auto [name, value] : {std::pair{"swingSpan1", swingSpan1}, {"swingSpan2", swingSpan2}, {"twistSpan", twistSpan}})
    if (value < 0) ReportFieldError(v, name, "a span is an angle of 0 degrees or more");
}

std::unique_ptr<btTypedConstraint> ConeTwistJoint::CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                                    const btTransform& frameA,
                                                                    const btTransform& frameB) {
  // Bullet's own cone twist jitters when a limb is held at its swing limit
  // (an arm raised against gravity by a body lying on its side) and the
  // ragdoll never rests; per-axis angle limits on a 6-DoF joint hold it
  // steadily. The frames' X axis is the twist axis, as ours are built; Y
  // takes swingSpan2 and Z swingSpan1, as in Bullet's cone twist. In this
  // rotation order Y is the middle angle, which must stay within ±90°.
  constexpr float kMiddleLimit = 89.0f;
  auto joint = std::make_unique<btGeneric6DofSpring2Constraint>(a, b, frameA, frameB, RO_XYZ);
  joint->setLinearLowerLimit(btVector3(0, 0, 0));
  joint->setLinearUpperLimit(btVector3(0, 0, 0));
  btVector3 span(twistSpan, std::min(swingSpan2, kMiddleLimit), swingSpan1);
  span *= Mathf::Deg2Rad;
  joint->setAngularLowerLimit(-span);
  joint->setAngularUpperLimit(span);
  return joint;
}

}  // namespace Engine
