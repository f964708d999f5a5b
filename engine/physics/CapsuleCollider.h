#pragma once
// CapsuleCollider: a capsule of `radius` and total `height` (metres, caps
// included) along the local axis `direction` (0 = X, 1 = Y, 2 = Z). The
// height scales with that axis, the radius with the largest other axis.
#include <cstdint>

#include "engine/physics/Collider.h"

namespace Engine {

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  int32_t direction = 1;

  void VisitFields(FieldVisitor& v) override;
  ShapeKey Key() const override;
  std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const override;
};

}  // namespace Engine
