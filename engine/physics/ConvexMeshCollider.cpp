/*
 * Builds a convex hull shape from mesh vertices, with the collider's size and the object's scale
 * multiplied into each point.
 */
#include "engine/physics/ConvexMeshCollider.h"

#include "engine/assets/FieldErrorSink.h"
#include "engine/physics/BulletConvert.h"

namespace Engine {

void ConvexMeshCollider::VisitFields(FieldVisitor& v) {
  Collider::VisitFields(v);
  v.Field("mesh", mesh);
  v.Field("size", size);
  if (size.x < 0 || size.y < 0 || size.z < 0)
    ReportFieldError(v, "size", "a convex mesh collider's size (its scale) cannot be negative");
}

Collider::ShapeKey ConvexMeshCollider::Key() const {
  const Mesh* m = mesh.Get();
  // The vertex count sits beside the address so that a mesh refilled in place with a different
  // count still changes the key.
  return ShapeKey{{size.x, size.y, size.z, m ? static_cast<float>(m->VertexCount()) : 0.0f, 0, 0}, m};
}

std::unique_ptr<btCollisionShape> ConvexMeshCollider::CreateShape(Vector3 scale) const {
  const Mesh* m = mesh.Get();
  if (!m || m->positions.empty()) return nullptr;
  auto hull = std::make_unique<btConvexHullShape>();
  Vector3 s = Vector3::Scale(size, scale);
  // Passing false skips a bounds update per point; recalcLocalAabb then does it once.
  for (const Vector3& p : m->positions) hull->addPoint(ToBt(Vector3::Scale(p, s)), false);
  hull->recalcLocalAabb();
  hull->optimizeConvexHull();
  return hull;
}

}  // namespace Engine
