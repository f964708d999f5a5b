#include "engine/physics/ConeTwistJoint.h"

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
  // Bullet's cone twists about its frames' X axis, as ours are built.
  auto cone = std::make_unique<btConeTwistConstraint>(a, b, frameA, frameB);
  cone->setLimit(swingSpan1 * Mathf::Deg2Rad, swingSpan2 * Mathf::Deg2Rad, twistSpan * Mathf::Deg2Rad);
  return cone;
}

}  // namespace Engine
