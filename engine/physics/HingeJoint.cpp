#include "engine/physics/HingeJoint.h"

#include "engine/assets/FieldErrorSink.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BulletConvert.h"

namespace Engine {
namespace {
// Bullet's hinge turns about its frames' Z axis; ours are built with X on
// the hinge axis. A quarter turn about Y takes Z onto X.
btTransform ZOntoX(const btTransform& frame) {
  return frame * btTransform(btQuaternion(btVector3(0, 1, 0), SIMD_HALF_PI), btVector3(0, 0, 0));
}
}  // namespace

void HingeJoint::VisitFields(FieldVisitor& v) {
  Joint::VisitFields(v);
  v.Field("axis", axis);
  v.Field("useLimits", useLimits);
  v.Field("minAngle", minAngle);
  v.Field("maxAngle", maxAngle);
  if (axis.SqrMagnitude() < 1e-12f) ReportFieldError(v, "axis", "a hinge needs a non-zero axis");
  if (useLimits && minAngle > maxAngle) ReportFieldError(v, "minAngle", "the hinge's minAngle is above its maxAngle");
}

float HingeJoint::Angle() const {
  auto* hinge = static_cast<btHingeConstraint*>(Constraint());
  return hinge ? hinge->getHingeAngle() * Mathf::Rad2Deg : 0.0f;
}

std::unique_ptr<btTypedConstraint> HingeJoint::CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                                const btTransform& frameA, const btTransform& frameB) {
  auto hinge = std::make_unique<btHingeConstraint>(a, b, ZOntoX(frameA), ZOntoX(frameB));
  if (useLimits) hinge->setLimit(minAngle * Mathf::Deg2Rad, maxAngle * Mathf::Deg2Rad);
  return hinge;
}

}  // namespace Engine
