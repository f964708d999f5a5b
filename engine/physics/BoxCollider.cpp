/*
 * Turns a box's full edge lengths into a Bullet box shape, and uses those same lengths as the key
 * for rebuilding it.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/assets/FieldErrorSink.h"
#include "engine/physics/BulletConvert.h"

namespace Engine {

void BoxCollider::VisitFields(FieldVisitor& v) {
  Collider::VisitFields(v);
  v.Field("size", size);
  if (size.x < 0 || size.y < 0 || size.z < 0)
    ReportFieldError(v, "size", "a box's size cannot be negative (every edge must be 0 or more)");
}

Collider::ShapeKey BoxCollider::Key() const { return ShapeKey{{size.x, size.y, size.z, 0, 0, 0}, nullptr}; }

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(Vector3 scale) const {
  Vector3 half = Vector3::Scale(size, scale) * 0.5f;
  // Bullet takes half extents, and a mirrored object has a negative scale: size 2 at scale -3
  // gives -3, stored as 3.
  btVector3 h(std::fabs(half.x), std::fabs(half.y), std::fabs(half.z));
  auto shape = std::make_unique<btBoxShape>(h);
  // Bullet keeps the margin inside the box; a thin box needs a thinner margin.
  float smallest = std::fmin(h.x(), std::fmin(h.y(), h.z()));
  // A half extent of 0.02 gets margin 0.01; one of 0.001 gets the 0.001 floor.
  if (smallest < 0.04f) shape->setMargin(std::fmax(smallest * 0.5f, 0.001f));
  return shape;
}

}  // namespace Engine
