/*
 * Checks the sphere's radius when its fields are visited and builds the Bullet sphere for a given
 * scale.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>

#include "engine/assets/FieldErrorSink.h"
#include "engine/physics/BulletConvert.h"

namespace Engine {

void SphereCollider::VisitFields(FieldVisitor& v) {
  Collider::VisitFields(v);
  v.Field("radius", radius);
  if (radius < 0) ReportFieldError(v, "radius", "a sphere's radius cannot be negative");
}

Collider::ShapeKey SphereCollider::Key() const { return ShapeKey{{radius, 0, 0, 0, 0, 0}, nullptr}; }

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(Vector3 scale) const {
  // A Bullet sphere has a single radius, so the largest axis wins: scale (1, -3, 2) with radius
  // 0.5 gives 1.5.
  float s = std::fmax(std::fabs(scale.x), std::fmax(std::fabs(scale.y), std::fabs(scale.z)));
  return std::make_unique<btSphereShape>(std::fabs(radius) * s);
}

}  // namespace Engine
