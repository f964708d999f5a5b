/*
 * Builds a Bullet capsule along one of three local axes from a radius and a total height, after
 * applying the object's scale.
 */
#include "engine/physics/CapsuleCollider.h"

#include <cmath>

#include "engine/assets/FieldErrorSink.h"
#include "engine/physics/BulletConvert.h"

namespace Engine {

void CapsuleCollider::VisitFields(FieldVisitor& v) {
  Collider::VisitFields(v);
  v.Field("radius", radius);
  v.Field("height", height);
  v.Field("direction", direction);
  if (radius < 0) ReportFieldError(v, "radius", "a capsule's radius cannot be negative");
  if (height < 0) ReportFieldError(v, "height", "a capsule's height cannot be negative");
  if (direction < 0 || direction > 2)
    ReportFieldError(v, "direction", "a capsule's direction is its axis: 0 (X), 1 (Y) or 2 (Z)");
}

Collider::ShapeKey CapsuleCollider::Key() const {
  return ShapeKey{{radius, height, static_cast<float>(direction), 0, 0, 0}, nullptr};
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(Vector3 scale) const {
  // VisitFields reports a bad direction but leaves the value in place, so it falls back to Y
  // before indexing scale.
  int axis = direction < 0 || direction > 2 ? 1 : direction;
  float along = std::fabs(scale[axis]);
  float across = std::fmax(std::fabs(scale[(axis + 1) % 3]), std::fabs(scale[(axis + 2) % 3]));
  float r = std::fabs(radius) * across;
  // Bullet's height excludes the caps: radius 0.5 and height 2 at unit scale leave 1. A total
  // below the diameter clamps to 0, leaving a sphere.
  float cylinder = std::fmax(std::fabs(height) * along - 2.0f * r, 0.0f);
  if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
  if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
  return std::make_unique<btCapsuleShape>(r, cylinder);
}

}  // namespace Engine
