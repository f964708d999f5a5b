#pragma once
// BoxCollider: a box of `size` (metres, full edge lengths in local space).
#include "engine/physics/Collider.h"

namespace Engine {

class BoxCollider : public Collider {
 public:
  Vector3 size = Vector3::One();

  void VisitFields(FieldVisitor& v) override;
  ShapeKey Key() const override;
  std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const override;
};

}  // namespace Engine
