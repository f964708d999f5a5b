#pragma once
// SphereCollider: a ball of `radius` metres, scaled by the largest axis of
// the object's lossy scale.
#include "engine/physics/Collider.h"

namespace Engine {

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

  void VisitFields(FieldVisitor& v) override;
  ShapeKey Key() const override;
  std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const override;
};

}  // namespace Engine
